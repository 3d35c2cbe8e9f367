// escape()/unescape(): the recorded JavaScript results hold, escaping gives
// only the characters escape() may give, and text comes back from a round trip.
#include <string>
#include <string_view>

#include "common/js_escape.h"
#include "common/utf.h"
#include "fuzz/property.h"
#include "tests/fakes/js_escape_oracle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto cases = morvel::testing::read_js_escape_oracle(MORVEL_JS_ESCAPE_ORACLE);
  FUZZ_PROPERTY(!cases.empty());
  for (const auto& c : cases) {
    const std::string got =
        c.direction == "escape" ? morvel::js_escape(c.input) : morvel::js_unescape(c.input);
    FUZZ_PROPERTY(got == c.output);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace morvel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string escaped = js_escape(text);
  for (char c : escaped) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("@*_+-./%").find(c) != std::string_view::npos;
    FUZZ_PROPERTY(kept);
  }
  // Text as the program holds it (UTF-8, lone surrogates in their three-byte
  // form) comes back whole; other bytes are escaped one by one.
  const bool as_held = from_utf16(to_utf16(text)) == text;
  if (as_held) FUZZ_PROPERTY(js_unescape(escaped) == text);
  // Escaping what unescape() gives returns to the canonical escaped form.
  const std::string unescaped = js_unescape(text);
  FUZZ_PROPERTY(js_escape(js_unescape(escaped)) == escaped);
  if (as_held && text.find('%') == std::string_view::npos) FUZZ_PROPERTY(unescaped == text);
  return 0;
}
