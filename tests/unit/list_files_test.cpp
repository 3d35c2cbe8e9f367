/*
 * Exercises ListFiles, which edits the task list (date.dat) and the local list (date_f.dat) as
 * CRLF lines of bar-separated fields in a temporary folder. It also checks that a change
 * re-renders that list's page through ListPages into one of two fake web panes. Each test writes a
 * list file directly, calls an add, position, delete or clear method, then compares the file's
 * bytes and the calls each pane recorded. lists keeps a reference to pages, and both take dir's
 * path, so the fixture's members must stay in their declared order.
 */
#include "parts/lists/list_files.h"

#include <gtest/gtest.h>

#include "parts/lists/local_record.h"
#include "tests/fakes/disk_full.h"
#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::DiskFull;
using testing::FakeWebPane;
using testing::TempFolder;

class ListFilesTest : public ::testing::Test {
protected:
  // The task pane goes first and the local pane second: the tests expect c.htm loads in the first
  // and f.htm loads in the second.
  ListFilesTest() { pages.set_panes(&task_list_pane, &local_list_pane); }

  // Declared first because pages and lists read its path in their initializers, and members are
  // built in declaration order.
  TempFolder dir;
  FakeWebPane task_list_pane, local_list_pane;
  ListPages pages{dir.path()};
  ListFiles lists{dir.path(), pages};
};

// The new fields replace the old line rather than merging with it: 1|3|0 overwrite 0|2|99. The
// trailing empty line is not carried over.
TEST_F(ListFilesTest, AddingAnExistingTaskMovesItToTheTopWithPositionZero) {
  dir.write("date.dat", "5|t5|n5|a5|0|1|30\r\n7|t7|n7|a7|0|2|99\r\n\r\n");
  ASSERT_TRUE(lists.net_add(7, "T7", "N7", "A7", 1, 3, 0));
  EXPECT_EQ(dir.read("date.dat"), "7|T7|N7|A7|1|3|0\r\n5|t5|n5|a5|0|1|30\r\n");
  // Only the task page is rebuilt and reloaded; the local pane gets no call.
  EXPECT_EQ(task_list_pane.calls, std::vector<std::string>{"load " + dir.file("c.htm")});
  EXPECT_TRUE(local_list_pane.calls.empty());
}

TEST_F(ListFilesTest, AFieldThatWouldSplitItsRecordIsNotStored) {
  const std::string before = "5|t5|n5|a5|0|1|30\r\n";
  dir.write("date.dat", before);
  // A bar, LF or CR in any of the three text fields would split the record once written. net_add
  // refuses such input and writes and renders nothing, whereas local_add percent-encodes it (see
  // NamesWithBarsAndLineBreaksRoundTrip).
  for (const std::string text : {"a|b", "a\nb", "a\rb"}) {
    EXPECT_FALSE(lists.net_add(9, text, "n", "a", 0, 0, 0)) << text;
    EXPECT_FALSE(lists.net_add(9, "t", text, "a", 0, 0, 0)) << text;
    EXPECT_FALSE(lists.net_add(9, "t", "n", text, 0, 0, 0)) << text;
  }
  EXPECT_EQ(dir.read("date.dat"), before);
  EXPECT_TRUE(task_list_pane.calls.empty());
}

TEST_F(ListFilesTest, AddingToAFreshlyClearedListLeavesTheRecordAndOneEmptyLine) {
  // A cleared list is one CRLF, and unlike a blank line after records, that lone empty line
  // survives the next add.
  ASSERT_TRUE(lists.list_clear("date_f.dat"));
  EXPECT_EQ(dir.read("date_f.dat"), "\r\n");
  ASSERT_TRUE(lists.local_add("a.mkv", "/m/a.mkv", 0));
  EXPECT_EQ(dir.read("date_f.dat"), "a.mkv|/m/a.mkv|0\r\n\r\n");
}

TEST_F(ListFilesTest, AnAddKeepsAtMostTheFirst100OldLinesLessBlanksAndDuplicates) {
  std::string old;
  for (int id = 1; id <= 120; ++id) old += std::to_string(id) + "|t|n|a|0|0|0\r\n";
  dir.write("date.dat", old);
  ASSERT_TRUE(lists.net_add(500, "t", "n", "a", 0, 0, 0));
  // list_line is 1-based and gives "" past the end: the new record plus the first 100 old lines
  // (ids 1 to 100) make 101 lines.
  EXPECT_EQ(lists.list_line("date.dat", 1), "500|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 101), "100|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 102), "");

  // Blank lines and the moved record count among the 100 lines read.
  dir.write("date.dat", "\r\n3|t|n|a|0|0|0\r\n" + old);
  ASSERT_TRUE(lists.net_add(3, "t", "n", "a", 0, 0, 0));
  EXPECT_EQ(lists.list_line("date.dat", 2), "1|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 98), "98|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 99), "");
}

// A list far longer than its page (written by something else): a position
// stored or a row deleted keeps it as long as its page, as an add does, so
// neither rewrites the whole file on the window's thread.
TEST_F(ListFilesTest, PositionsAndDeletionsKeepALongListToWhatItsPageShows) {
  std::string old;
  for (int id = 1; id <= 300; ++id) old += std::to_string(id) + "|t|n|a|0|0|0\r\n";
  dir.write("date.dat", old);
  // Only the first 101 lines survive a position update, the same length an add leaves.
  ASSERT_TRUE(lists.net_pos(2, 340));
  EXPECT_EQ(lists.list_line("date.dat", 2), "2|t|n|a|0|0|340");
  EXPECT_EQ(lists.list_line("date.dat", 101), "101|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 102), "");

  dir.write("date.dat", old);
  // Delete reads the same 101 lines and removes one, leaving ids 2 to 101.
  ASSERT_TRUE(lists.list_del("date.dat", 1));
  EXPECT_EQ(lists.list_line("date.dat", 1), "2|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 100), "101|t|n|a|0|0|0");
  EXPECT_EQ(lists.list_line("date.dat", 101), "");
}

TEST_F(ListFilesTest, TaskKeysCompareAsNumbersAndUnreadableKeysAreKept) {
  dir.write("date.dat", "007|t|n|a|0|0|5\r\nabc|t|n|a|0|0|0\r\n");
  // "007" parses to 7 and is replaced; "abc" has no number, so it can never match and is kept.
  ASSERT_TRUE(lists.net_add(7, "t", "n", "a", 0, 0, 0));
  EXPECT_EQ(dir.read("date.dat"), "7|t|n|a|0|0|0\r\nabc|t|n|a|0|0|0\r\n");
}

TEST_F(ListFilesTest, PositionUpdatesMatchTheirKeyExactlyAndDropBlankLines) {
  dir.write("date.dat", "\r\n1|t|n|a|0|0|0\r\nbad|x|y|z|0|0|0\r\n2|t|n|a|0|0|0\r\n\r\n");
  ASSERT_TRUE(lists.net_pos(2, 340));
  // A record whose id is no number does not stop the update of later records.
  EXPECT_EQ(dir.read("date.dat"), "1|t|n|a|0|0|0\r\nbad|x|y|z|0|0|0\r\n2|t|n|a|0|0|340\r\n");
  ASSERT_TRUE(lists.net_pos(42, 1));  // no such task: only the blanks went
  EXPECT_EQ(dir.read("date.dat"), "1|t|n|a|0|0|0\r\nbad|x|y|z|0|0|0\r\n2|t|n|a|0|0|340\r\n");

  // A task line without enough fields to hold a position is not padded or rewritten.
  dir.write("date.dat", "9|t|n\r\n");
  ASSERT_TRUE(lists.net_pos(9, 5));  // too few fields: left as it was
  EXPECT_EQ(dir.read("date.dat"), "9|t|n\r\n");

  dir.write("date_f.dat", "a|/m/A.mkv|0\r\nb|/m/a.mkv|0\r\nshort|/m/s\r\n");
  // Paths match byte for byte, so "/m/A.mkv" is left alone; a two-field record gains the position
  // as a third field.
  ASSERT_TRUE(lists.local_pos("/m/a.mkv", 77));
  ASSERT_TRUE(lists.local_pos("/m/s", 5));
  EXPECT_EQ(dir.read("date_f.dat"), "a|/m/A.mkv|0\r\nb|/m/a.mkv|77\r\nshort|/m/s|5\r\n");
  EXPECT_TRUE(task_list_pane.calls.empty());  // positions are not shown: no re-render
}

TEST_F(ListFilesTest, DeleteRemovesThatLineNumberAndRerendersItsPage) {
  dir.write("date_f.dat", "a|/a|0\r\nb|/b|0\r\nc|/c|0\r\n\r\n");
  // The number counts raw file lines, blanks included; the rewritten page renumbers, so c becomes
  // row 2.
  ASSERT_TRUE(lists.list_del("date_f.dat", 2));
  EXPECT_EQ(dir.read("date_f.dat"), "a|/a|0\r\nc|/c|0\r\n");
  EXPECT_NE(dir.read("f.htm").find("href=open://2>·c"), std::string::npos);
  EXPECT_EQ(local_list_pane.calls.size(), 1u);

  ASSERT_TRUE(lists.list_del("date_f.dat", 9));  // beyond the end: records stay
  EXPECT_EQ(dir.read("date_f.dat"), "a|/a|0\r\nc|/c|0\r\n");
  ASSERT_TRUE(lists.list_del("date_f.dat", 1));
  ASSERT_TRUE(lists.list_del("date_f.dat", 1));
  // Removing the last record leaves a single CRLF, the same as a cleared list.
  EXPECT_EQ(dir.read("date_f.dat"), "\r\n");
}

TEST_F(ListFilesTest, AFailedWriteLeavesTheListAsItWas) {
  const std::string before = "1|t|n|a|0|0|0\r\n2|t|n|a|0|0|0\r\n";
  dir.write("date.dat", before);
  {
    // While this fake is in scope each call below fails and returns false; afterwards the file
    // must still hold its old bytes.
    DiskFull full(10);
    EXPECT_FALSE(lists.net_add(3, "title", "name", "address", 0, 0, 0));
    EXPECT_FALSE(lists.list_del("date.dat", 1));
    EXPECT_FALSE(lists.net_pos(1, 50));
  }
  EXPECT_EQ(dir.read("date.dat"), before);
}

TEST_F(ListFilesTest, AMixedEncodingListKeepsEveryLinesTextThroughAnAddAndAPositionUpdate) {
  // A UTF-8 name beside one in GB18030 (a file unpacked from an archive made
  // on Windows: its name on disk is those bytes).
  const std::string gb_name = "\xD6\xD0\xCE\xC4.mkv";   // "中文.mkv" in GB18030
  const std::string utf8_line = "中文.mkv|/m/中文.mkv|5";
  const std::string gb_line = gb_name + "|/m/" + gb_name + "|7";
  dir.write("date_f.dat", utf8_line + "\r\n" + gb_line + "\r\n");

  // Lines are carried over byte for byte, so the line that is not UTF-8 is neither dropped nor
  // re-encoded.
  ASSERT_TRUE(lists.local_add("新.mkv", "/m/新.mkv", 0));
  EXPECT_EQ(dir.read("date_f.dat"), "新.mkv|/m/新.mkv|0\r\n" + utf8_line + "\r\n" + gb_line + "\r\n");
  ASSERT_TRUE(lists.local_pos("/m/" + gb_name, 20));
  ASSERT_TRUE(lists.local_pos("/m/中文.mkv", 30));
  EXPECT_EQ(dir.read("date_f.dat"), "新.mkv|/m/新.mkv|0\r\n中文.mkv|/m/中文.mkv|30\r\n" + gb_name +
                                        "|/m/" + gb_name + "|20\r\n");
  // Both names show as what they are.
  const std::string page = dir.read("f.htm");
  // Rows 2 and 3 show the same visible name although their stored bytes differ: the page converts
  // the GB18030 name for display, while the file keeps it as it was.
  EXPECT_NE(page.find("href=open://2>·中文.mkv<"), std::string::npos);
  EXPECT_NE(page.find("href=open://3>·中文.mkv<"), std::string::npos);

  // The same in the task list, whose lines carry names as the server sent them.
  const std::string gb_task = "9|t|\xB5\xDA" "1\xBC\xAF|qvod%3A//x|0|0|4";   // "第1集"
  dir.write("date.dat", "8|t|第2集|qvod%3A//y|0|1|3\r\n" + gb_task + "\r\n");
  ASSERT_TRUE(lists.net_pos(8, 60));
  ASSERT_TRUE(lists.net_add(10, "u", "n", "qvod%3A//z", 0, 0, 0));
  EXPECT_EQ(dir.read("date.dat"),
            "10|u|n|qvod%3A//z|0|0|0\r\n8|t|第2集|qvod%3A//y|0|1|60\r\n" + gb_task + "\r\n");
}

TEST_F(ListFilesTest, NamesWithBarsAndLineBreaksRoundTrip) {
  struct Case {
    std::string name, path, stored;
  };
  // A bar, LF or CR becomes %7C, %0A or %0D. An encoded path gets a leading "%" marker, and its
  // own "%" becomes %25. A field with nothing to encode stays literal, "%" included, unless the
  // path itself begins with "%".
  const Case cases[] = {
      {"a|b.mkv", "/m/a|b.mkv", "a%7Cb.mkv|%/m/a%7Cb.mkv|0"},
      {"x\ny.mkv", "/m/x\ny.mkv", "x%0Ay.mkv|%/m/x%0Ay.mkv|0"},
      {"r\r.mkv", "/m/100%|r\r.mkv", "r%0D.mkv|%/m/100%25%7Cr%0D.mkv|0"},
      {"plain 100%.mkv", "/m/plain 100%.mkv", "plain 100%.mkv|/m/plain 100%.mkv|0"},
      {"", "%weird", "|%%25weird|0"},   // a path beginning with "%" is marked too
  };
  for (const Case& c : cases) {
    dir.write("date_f.dat", "\r\n");
    ASSERT_TRUE(lists.local_add(c.name, c.path, 0));
    // Adding the same record again moves it to the top instead of adding a second line.
    ASSERT_TRUE(lists.local_add(c.name, c.path, 0));   // the same record: one line
    EXPECT_EQ(dir.read("date_f.dat"), c.stored + "\r\n\r\n") << c.path;
    ASSERT_TRUE(lists.local_pos(c.path, 42));
    // parse_local_record undoes the encoding, so the path and the stored position come back whole.
    const LocalRecord back = parse_local_record(lists.list_line(kLocalList, 1));
    EXPECT_EQ(back.path, c.path);
    EXPECT_EQ(back.position, "42");
  }
}

TEST_F(ListFilesTest, OlderLinesWhoseNameAndPathHeldBarsReadWhole) {
  const struct {
    std::string line, name, path, position;
  } cases[] = {
      {"a|b.mkv|/m/a|b.mkv|12", "a|b.mkv", "/m/a|b.mkv", "12"},
      {"|qvod://1|x|y.mkv|3", "", "qvod://1|x|y.mkv", "3"},
      {"n.mkv|/m/n.mkv|5", "n.mkv", "/m/n.mkv", "5"},
  };
  for (const auto& c : cases) {
    // The position is the last field. The rest splits so that name and path each keep their bar,
    // and an empty name leaves everything after the first bar as the path.
    const LocalRecord r = parse_local_record(c.line);
    EXPECT_EQ(r.name, c.name) << c.line;
    EXPECT_EQ(r.path, c.path) << c.line;
    EXPECT_EQ(r.position, c.position) << c.line;
  }
}

}  // namespace
}  // namespace morvel
