#include "common/js_escape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/utf.h"

namespace morvel {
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

struct OracleCase {
  std::string direction, input, output;
};

std::vector<OracleCase> oracle() {
  std::vector<OracleCase> cases;
  std::ifstream in(std::string(MORVEL_TEST_DATA) + "/js_escape.tsv");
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

TEST(JsEscape, MatchesTheJavaScriptEngineOnEveryOracleCase) {
  const auto cases = oracle();
  ASSERT_GT(cases.size(), 30u);
  for (const auto& c : cases) {
    const std::string got = c.direction == "escape" ? js_escape(c.input) : js_unescape(c.input);
    EXPECT_EQ(got, c.output) << c.direction << " of [" << c.input << "]";
  }
}

TEST(JsEscape, RoundTripsTitlesWithChineseAndCharactersBeyondTheBasicPlane) {
  for (const std::string s : {"第4集 - 高清", "a|b&&&c", "😀 emoji 𠀀", "100% 'quoted'"}) {
    EXPECT_EQ(js_unescape(js_escape(s)), s);
  }
}

TEST(JsEscape, BytesThatAreNotUtf8AreEscapedOneByOne) {
  EXPECT_EQ(js_escape("a\xFF" "b"), "a%FFb");
}

}  // namespace
}  // namespace morvel
