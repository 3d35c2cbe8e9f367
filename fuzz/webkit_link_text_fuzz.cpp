// The WebKit link-text decoder: a page's raw link text, escaped the way
// WebKit reports links, reads as written again; a text with no escapes is
// left alone; decoding never grows a text.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/utf.h"
#include "fuzz/property.h"
#include "adapters/webkit/webkit_link_text.h"

namespace {

// What WebKit makes of a parsed link: bytes above 127 and the characters it
// escapes after the host as %XX.
std::string as_webkit_reports(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || std::string_view(" \"<>`{}").find(c) != std::string_view::npos) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using morvel::webkit_link_text;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string decoded = webkit_link_text(text);
  FUZZ_PROPERTY(decoded.size() <= text.size());
  if (text.find('%') == std::string_view::npos) {
    FUZZ_PROPERTY(decoded == text);
    if (morvel::is_valid_utf8(text)) FUZZ_PROPERTY(webkit_link_text(as_webkit_reports(text)) == text);
  }
  return 0;
}
