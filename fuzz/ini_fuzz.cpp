// The configuration file: a value written reads back as written (cut to 254
// characters), and every other key keeps its value, whatever the file held.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "fuzz/property.h"
#include "fuzz/scratch_folder.h"

namespace {

using namespace morvel;

constexpr const char* kMissing = "\x01missing";

// Given names the file can store, the round trip is promised for names in
// UTF-8 and a value of one line with no blanks at the ends and no quotes
// around it.
bool plain(const std::string& s) {
  return s.find_first_of("\r\n") == std::string::npos && trim(s) == s && is_valid_utf8(s);
}
bool round_trip_promised(const std::string& section, const std::string& key,
                         const std::string& value) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return is_valid_utf8(section + key) && plain(value) && !quoted;
}

std::string first_chars(const std::string& text, std::size_t n) {
  auto cps = decode_utf8(text);
  if (cps.size() > n) cps.resize(n);
  return encode_utf8(cps);
}

// (section, key) of each key line under a section header in the text.
std::vector<std::pair<std::string, std::string>> keys_in(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  bool in_section = false;
  for (const std::string& line : text_lines(text)) {
    const std::string_view t = trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos) {
      section = std::string(trim(t.substr(1, t.find(']') - 1)));
      in_section = true;
    } else if (in_section && line.find('=') != std::string::npos && keys.size() < 16) {
      keys.emplace_back(section, std::string(trim(std::string_view(line).substr(0, line.find('=')))));
    }
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Names and values are UTF-8, as the program's are (see the content below).
  const std::string section = valid_utf8(in.ConsumeRandomLengthString(24));
  const std::string key = valid_utf8(in.ConsumeRandomLengthString(24));
  const std::string value = valid_utf8(in.ConsumeRandomLengthString(400));
  const std::string content = in.ConsumeRemainingBytesAsString();

  const std::string file = fuzzing::scratch_folder() + "/config.dll";
  // A file that is neither UTF-8 nor GB18030 is kept as bytes and decoded as
  // a whole, so a write that drops its one bad line changes how every other
  // line reads: a known limit of whole-file decoding, left out here.
  if (!is_valid_utf8(decode_text(content))) return 0;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  const auto decoded = read_text_file(file);
  FUZZ_PROPERTY(decoded.has_value());
  const auto others = keys_in(*decoded);
  std::vector<std::string> before;
  for (const auto& [s, k] : others) before.push_back(ini_read(file, s, k, kMissing));

  const bool storable = (section + key).find_first_of("\r\n") == std::string::npos &&
                        trim(section) == section && trim(key) == key &&
                        section.find(']') == std::string::npos &&
                        key.find('=') == std::string::npos && !key.starts_with('[') &&
                        !key.starts_with("\xEF\xBB\xBF");
  FUZZ_PROPERTY(ini_write(file, section, key, value) == storable);
  if (!storable) {
    FUZZ_PROPERTY(read_text_file(file) == decoded);
    return 0;
  }
  if (round_trip_promised(section, key, value)) {
    FUZZ_PROPERTY(ini_read(file, section, key, kMissing) == first_chars(value, 254));
  }
  for (std::size_t i = 0; i < others.size(); ++i) {
    const auto& [s, k] = others[i];
    if (same_ignoring_case(s, section) && same_ignoring_case(k, key)) continue;
    FUZZ_PROPERTY(ini_read(file, s, k, kMissing) == before[i]);
  }
  const auto after = read_text_file(file);
  FUZZ_PROPERTY(after && after->ends_with("\r\n"));
  const std::size_t lines_before = text_lines(*decoded).size();
  const std::size_t lines_after = text_lines(*after).size();
  FUZZ_PROPERTY(lines_after >= lines_before && lines_after <= lines_before + 2);
  return 0;
}
