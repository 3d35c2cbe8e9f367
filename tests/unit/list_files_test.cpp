#include "lists/list_files.h"

#include <gtest/gtest.h>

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
  ListFilesTest() { pages.set_panes(&web3, &web4); }

  TempFolder dir;
  FakeWebPane web3, web4;
  ListPages pages{dir.path()};
  ListFiles lists{dir.path(), pages};
};

TEST_F(ListFilesTest, AddingAnExistingTaskMovesItToTheTopWithPositionZero) {
  dir.write("date.dat", "5|t5|n5|a5|0|1|30\r\n7|t7|n7|a7|0|2|99\r\n\r\n");
  ASSERT_TRUE(lists.net_add(7, "T7", "N7", "A7", 1, 3, 0));
  EXPECT_EQ(dir.read("date.dat"), "7|T7|N7|A7|1|3|0\r\n5|t5|n5|a5|0|1|30\r\n");
  EXPECT_EQ(web3.calls, std::vector<std::string>{"Navigate2 " + dir.file("c.htm")});
  EXPECT_TRUE(web4.calls.empty());
}

TEST_F(ListFilesTest, AFieldThatWouldSplitItsRecordIsNotStored) {
  const std::string before = "5|t5|n5|a5|0|1|30\r\n";
  dir.write("date.dat", before);
  dir.write("date_f.dat", "a.mkv|/m/a.mkv|7\r\n");
  const std::string bad[] = {"a|b", "a\nb", "a\rb"};
  for (const std::string& text : bad) {
    EXPECT_FALSE(lists.net_add(9, text, "n", "a", 0, 0, 0)) << text;
    EXPECT_FALSE(lists.net_add(9, "t", text, "a", 0, 0, 0)) << text;
    EXPECT_FALSE(lists.net_add(9, "t", "n", text, 0, 0, 0)) << text;
    EXPECT_FALSE(lists.local_add(text, "/m/x.mkv", 0)) << text;
    EXPECT_FALSE(lists.local_add("x.mkv", "/m/" + text, 0)) << text;
    EXPECT_FALSE(lists.local_pos("/m/" + text, 0)) << text;
  }
  EXPECT_EQ(dir.read("date.dat"), before);
  EXPECT_EQ(dir.read("date_f.dat"), "a.mkv|/m/a.mkv|7\r\n");
  EXPECT_TRUE(web3.calls.empty() && web4.calls.empty());
}

TEST_F(ListFilesTest, AddingToAFreshlyClearedListLeavesTheRecordAndOneEmptyLine) {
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

TEST_F(ListFilesTest, TaskKeysCompareAsNumbersAndUnreadableKeysAreKept) {
  dir.write("date.dat", "007|t|n|a|0|0|5\r\nabc|t|n|a|0|0|0\r\n");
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

  dir.write("date.dat", "9|t|n\r\n");
  ASSERT_TRUE(lists.net_pos(9, 5));  // too few fields: left as it was
  EXPECT_EQ(dir.read("date.dat"), "9|t|n\r\n");

  dir.write("date_f.dat", "a|/m/A.mkv|0\r\nb|/m/a.mkv|0\r\nshort|/m/s\r\n");
  ASSERT_TRUE(lists.local_pos("/m/a.mkv", 77));
  ASSERT_TRUE(lists.local_pos("/m/s", 5));
  EXPECT_EQ(dir.read("date_f.dat"), "a|/m/A.mkv|0\r\nb|/m/a.mkv|77\r\nshort|/m/s|5\r\n");
  EXPECT_TRUE(web3.calls.empty());  // positions are not shown: no re-render
}

TEST_F(ListFilesTest, DeleteRemovesThatLineNumberAndRerendersItsPage) {
  dir.write("date_f.dat", "a|/a|0\r\nb|/b|0\r\nc|/c|0\r\n\r\n");
  ASSERT_TRUE(lists.list_del("date_f.dat", 2));
  EXPECT_EQ(dir.read("date_f.dat"), "a|/a|0\r\nc|/c|0\r\n");
  EXPECT_NE(dir.read("f.htm").find("href=open://2>·c"), std::string::npos);
  EXPECT_EQ(web4.calls.size(), 1u);

  ASSERT_TRUE(lists.list_del("date_f.dat", 9));  // beyond the end: records stay
  EXPECT_EQ(dir.read("date_f.dat"), "a|/a|0\r\nc|/c|0\r\n");
  ASSERT_TRUE(lists.list_del("date_f.dat", 1));
  ASSERT_TRUE(lists.list_del("date_f.dat", 1));
  EXPECT_EQ(dir.read("date_f.dat"), "\r\n");
}

TEST_F(ListFilesTest, AFailedWriteLeavesTheListAsItWas) {
  const std::string before = "1|t|n|a|0|0|0\r\n2|t|n|a|0|0|0\r\n";
  dir.write("date.dat", before);
  {
    DiskFull full(10);
    EXPECT_FALSE(lists.net_add(3, "title", "name", "address", 0, 0, 0));
    EXPECT_FALSE(lists.list_del("date.dat", 1));
    EXPECT_FALSE(lists.net_pos(1, 50));
  }
  EXPECT_EQ(dir.read("date.dat"), before);
}

TEST_F(ListFilesTest, ReadsAListWrittenInGb18030) {
  dir.write("date_f.dat", "\xD6\xD0\xCE\xC4.mkv|/m/x.mkv|12\r\n");  // "中文.mkv"
  EXPECT_EQ(lists.list_line("date_f.dat", 1), "中文.mkv|/m/x.mkv|12");
  ASSERT_TRUE(lists.local_pos("/m/x.mkv", 20));
  EXPECT_EQ(dir.read("date_f.dat"), "中文.mkv|/m/x.mkv|20\r\n");
}

}  // namespace
}  // namespace morvel
