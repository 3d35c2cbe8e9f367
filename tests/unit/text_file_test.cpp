#include "common/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fakes/disk_full.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::DiskFull;
using testing::TempFolder;

TEST(TextFile, ReadsUtf8AsItIsAndGb18030FromOlderInstallsAsUtf8) {
  TempFolder dir;
  dir.write("utf8.txt", "\xEF\xBB\xBF" "中文|x\r\n");
  dir.write("gb.txt", "\xD6\xD0\xCE\xC4|x\r\n");  // "中文" in GB18030
  EXPECT_EQ(read_text_file(dir.file("utf8.txt")), "中文|x\r\n");
  EXPECT_EQ(read_text_file(dir.file("gb.txt")), "中文|x\r\n");
  EXPECT_FALSE(read_text_file(dir.file("missing.txt")).has_value());
}

TEST(TextFile, ReplacesTheWholeFileAndKeepsItsMode) {
  TempFolder dir;
  dir.write("a.txt", "old text that is longer");
  std::filesystem::permissions(dir.file("a.txt"), std::filesystem::perms(0600));
  ASSERT_TRUE(write_text_file(dir.file("a.txt"), "new"));
  EXPECT_EQ(dir.read("a.txt"), "new");
  EXPECT_EQ(std::filesystem::status(dir.file("a.txt")).permissions(),
            std::filesystem::perms(0600));
}

TEST(TextFile, AFailedWriteLeavesTheOldFileAndNoDebris) {
  TempFolder dir;
  dir.write("a.txt", "precious history");
  {
    DiskFull full(8);
    EXPECT_FALSE(write_text_file(dir.file("a.txt"), std::string(4096, 'x')));
  }
  EXPECT_EQ(dir.read("a.txt"), "precious history");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(write_text_file(dir.file("no/such/folder.txt"), "x"));
}

}  // namespace
}  // namespace morvel
