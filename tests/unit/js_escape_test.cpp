/*
 * Tests js_escape and js_unescape against an oracle file in the test data folder whose cases are
 * each marked escape or unescape. It then checks that titles with Chinese text and characters
 * beyond the basic plane round-trip, and that a byte that is not UTF-8 is escaped on its own.
 */
#include "common/js_escape.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/js_escape_oracle.h"

namespace morvel {
namespace {

TEST(JsEscape, MatchesTheJavaScriptEngineOnEveryOracleCase) {
  const auto cases =
      testing::read_js_escape_oracle(std::string(MORVEL_TEST_DATA) + "/js_escape.tsv");
  // Guards against an empty or cut-short oracle file passing with no checks.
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
  // The lone byte 0xFF becomes %FF while the ASCII letters around it stay as they are.
  EXPECT_EQ(js_escape("a\xFF" "b"), "a%FFb");
}

}  // namespace
}  // namespace morvel
