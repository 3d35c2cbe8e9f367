/*
 * Checks the text helpers case by case: column-counted cutting and shortening, display width,
 * UTF-8 repair, time format, path parts, marker search, number parsing, and line and field
 * splitting.
 */
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/time_fmt.h"
#include "common/utf.h"

namespace morvel {
namespace {

// Columns add up per character and the kept prefix never passes n. For "ab中文" at 3, a and b make 2
// and 中 would make 4. Thirty 中 at 24 keep twelve, which is 36 UTF-8 bytes. An emoji counts four
// columns, so "x😀yz" at 3 keeps only x.
TEST(CutWidth, CountsCharactersAboveCode255AsTwoColumns) {
  const std::string thirty_chinese = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "中";
    return s;
  }();
  struct Case { std::string text; int n; std::string want; };
  const Case cases[] = {
      {"", 24, ""},
      {"short", 24, "short"},
      {"abcdefghij", 4, "abcd"},
      {thirty_chinese, 24, thirty_chinese.substr(0, 12 * 3)},
      {"ab中文", 3, "ab"},          // the wide character would pass the limit
      {"ab中文", 4, "ab中"},
      {"éé", 2, "éé"},              // code 233 counts one column
      {"x😀y", 8, "x😀y"},          // n/2 covers the length: kept whole
      {"x😀yz", 3, "x"},            // never split inside a character
      {"中文", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cut_width(c.text, c.n), c.want) << c.text << "/" << c.n;
}

// The ellipsis takes two columns inside n: "abcdefghijk" at 10 keeps eight letters, and "中文中文中文"
// at 8 keeps three wide characters, 6 + 2.
TEST(Shorten, EndsACutTextWithAnEllipsisWithinTheColumns) {
  struct Case { std::string text; int n; std::string want; };
  const Case cases[] = {
      {"", 24, ""},
      {"short", 24, "short"},
      {"abcdefghij", 10, "abcdefghij"},   // fits exactly: whole
      {"abcdefghijk", 10, "abcdefgh…"},
      {"中文中文中文", 8, "中文中…"},
      {"ab中文", 5, "ab…"},                // the wide character would pass the limit
      {"abc", 2, ""},                     // no room for the mark
  };
  for (const auto& c : cases) EXPECT_EQ(shorten(c.text, c.n), c.want) << c.text << "/" << c.n;
}

// Each width is also checked against cut_width, which must keep the text whole at exactly that
// width; "x😀y" measures 1 + 4 + 1.
TEST(DisplayWidth, CountsColumnsAsCutWidthDoes) {
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"abc", 3}, {"ab中文", 6}, {"éé", 2}, {"x😀y", 6}};
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(display_width(text), want) << text;
    EXPECT_EQ(cut_width(text, want), text) << text;  // exactly fits its own width
  }
}

// Each invalid byte gets its own U+FFFD, as the cut-short and overlong pairs show, while a
// three-byte encoded surrogate gets one; every result passes is_valid_utf8.
TEST(ValidUtf8, ReplacesEachBadByteAndLoneSurrogateAndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"第4集 ok", "第4集 ok"},
      {"a\xFF" "b", "a\uFFFDb"},                         // a byte that starts nothing
      {"\xD6\xD0\xCE\xC4", "\uFFFD\uFFFD\uFFFD\uFFFD"},    // GB18030 bytes, one mark each
      {"\xE7\xAC", "\uFFFD\uFFFD"},                       // a character cut short
      {"x\xED\xA0\x80y", "x\uFFFDy"},                     // a lone surrogate (WTF-8)
      {"\xC0\xAF", "\uFFFD\uFFFD"},                       // an overlong form
      {"😀\xF4\x90\x80\x80", "😀\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(valid_utf8(text), want) << text;
    EXPECT_TRUE(is_valid_utf8(valid_utf8(text))) << text;
  }
}

// Under an hour the form is mm:ss. From 3600 on the hours lead unpadded, so 3729 (1 h 2 min 9 s)
// is "1:02:09". Negative input reads as zero.
TEST(TimeFmt, PadsMinutesAndSecondsAndShowsHoursUnpadded) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {59, "00:59"}, {425, "07:05"}, {3599, "59:59"},
      {3600, "1:00:00"}, {3729, "1:02:09"}, {36000, "10:00:00"}, {-5, "00:00"}};
  for (const auto& [secs, want] : cases) EXPECT_EQ(time_fmt(secs), want) << secs;
}

// file_part gives what follows the last slash, and an empty result for links, names without a
// slash or a trailing slash; base_part drops only the last extension.
TEST(Paths, FilePartAndBasePart) {
  EXPECT_EQ(file_part("/home/u/My Movies/片名 01.mkv"), "片名 01.mkv");
  EXPECT_EQ(file_part("qvod://123|ABC|name.rmvb|"), "");  // a link has no file name
  EXPECT_EQ(file_part("http://host/a/b.mp4"), "");
  EXPECT_EQ(file_part("noslash.mp4"), "");
  EXPECT_EQ(file_part("/folder/"), "");
  EXPECT_EQ(base_part("movie.part1.rmvb"), "movie.part1");
  EXPECT_EQ(base_part("noextension"), "");
}

// Mode 2 returns what lies between the markers, and mode 1 the span with both markers kept; an
// unclosed start marker gives an empty result.
TEST(MidBetween, ReturnsTheTextBetweenMarkersInBothModes) {
  const std::string xml = R"(<a Defaultsavepath="/media/dl/" other="x">)";
  EXPECT_EQ(mid_between(xml, "Defaultsavepath=\"", "\"", 2), "/media/dl/");
  EXPECT_EQ(mid_between("a<b>c</b>d", "<b>", "</b>", 1), "<b>c</b>");
  // Mode 1 looks for the end marker from the start marker itself.
  EXPECT_EQ(mid_between(xml, "Defaultsavepath=\"", "\"", 1), "Defaultsavepath=\"");
  EXPECT_EQ(mid_between(xml, "missing", "\"", 2), "");
  EXPECT_EQ(mid_between("start=\"open", "start=\"", "\"", 2), "");
}

// Spaces around the number and a leading sign are allowed; trailing text, decimals and values past
// int's range are not.
TEST(ParseInt, AcceptsOnlyWholeNumbersThatFit) {
  EXPECT_EQ(parse_int("42"), 42);
  EXPECT_EQ(parse_int(" -7 "), -7);
  EXPECT_EQ(parse_int("+3"), 3);
  for (const char* bad : {"", "abc", "12abc", "1.5", "99999999999", " "}) {
    EXPECT_FALSE(parse_int(bad).has_value()) << bad;
  }
  EXPECT_EQ(int_or_zero("x"), 0);
}

// CRLF, LF and a lone CR each end a line, and a final line end adds no extra line, so "\r\n" is a
// single empty line.
TEST(TextLines, SplitsAtAnyLineEndWithoutAnExtraLastLine) {
  using V = std::vector<std::string>;
  EXPECT_EQ(text_lines(""), V{});
  EXPECT_EQ(text_lines("\r\n"), V{""});
  EXPECT_EQ(text_lines("a\r\nb\r\n\r\n"), (V{"a", "b", ""}));
  EXPECT_EQ(text_lines("a\nb\rc"), (V{"a", "b", "c"}));
}

// A trailing separator gives a trailing empty field, an index past the end reads empty, and an
// empty text splits into one empty field.
TEST(Split, KeepsEmptyFieldsAndReadsMissingOnesAsEmpty) {
  const auto f = split("a||b|", "|");
  EXPECT_EQ(f, (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(field(f, 9), "");
  EXPECT_EQ(split("", "&&&"), std::vector<std::string>{""});
}

}  // namespace
}  // namespace morvel
