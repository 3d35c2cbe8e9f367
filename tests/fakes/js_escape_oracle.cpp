#include "tests/fakes/js_escape_oracle.h"

#include <fstream>

#include "common/utf.h"

namespace morvel::testing {

namespace {

// Decodes a JSON string literal (with its quotes) into UTF-8; lone surrogates
// of \u escapes come out in their three-byte form, as the program keeps them.
std::string json_string(const std::string& literal) {
  std::u16string units;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] != '\\') {
      // Copy one UTF-8 character as it stands.
      std::size_t len = 1;
      const auto b = static_cast<unsigned char>(literal[i]);
      if (b >= 0xF0) len = 4; else if (b >= 0xE0) len = 3; else if (b >= 0xC0) len = 2;
      units += to_utf16(literal.substr(i, len));
      i += len - 1;
      continue;
    }
    const char c = literal[++i];
    switch (c) {
      case 'n': units += u'\n'; break;
      case 'r': units += u'\r'; break;
      case 't': units += u'\t'; break;
      case 'b': units += u'\b'; break;
      case 'f': units += u'\f'; break;
      case 'u': units += static_cast<char16_t>(std::stoi(literal.substr(i + 1, 4), nullptr, 16));
                i += 4; break;
      default: units += static_cast<char16_t>(c);
    }
  }
  return from_utf16(units);
}

}  // namespace

std::vector<OracleCase> read_js_escape_oracle(const std::string& path) {
  std::vector<OracleCase> cases;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto t1 = line.find('\t');
    const auto t2 = line.find('\t', t1 + 1);
    cases.push_back({line.substr(0, t1), json_string(line.substr(t1 + 1, t2 - t1 - 1)),
                     json_string(line.substr(t2 + 1))});
  }
  return cases;
}

}  // namespace morvel::testing
