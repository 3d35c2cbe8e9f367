#include "common/text_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

TEST(TextFile, EachLineIsDecodedByItself) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      // Many UTF-8 names are valid GB18030 too: one foreign line must not
      // turn "中文" into "涓枃" on the others.
      {"中文.mkv|1\r\n\xD6\xD0\xCE\xC4.mkv|2\r\n", "中文.mkv|1\r\n中文.mkv|2\r\n"},
      {"\xD6\xD0\r中文\n\xCE\xC4", "中\r中文\n文"},
      {"ok\n\xFF\xFF\n", "ok\n\xFF\xFF\n"},   // neither: kept as it is
      // The byte order marks a line starts with, one or a run of them, are
      // no part of it; one further in is.
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1|a\r\n\xEF\xBB\xBF" "2\r\n", "1|a\r\n2\r\n"},
      {"1|a\xEF\xBB\xBF\r\n", "1|a\xEF\xBB\xBF\r\n"},
      // Marks alone between a lone CR and LF stay: without them the two
      // line ends would read as one.
      {"a\r\xEF\xBB\xBF\nb", "a\r\xEF\xBB\xBF\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_text(c.bytes), c.text) << c.text;
}

TEST(TextFile, StoredLinesKeepTheirBytesLessLeadingByteOrderMarks) {
  TempFolder dir;
  // Two lists joined end to end, the first with a doubled mark.
  dir.write("joined.txt", "\xEF\xBB\xBF\xEF\xBB\xBF" "1|a\r\n\xEF\xBB\xBF" "2|\xD6\xD0\r\n");
  EXPECT_EQ(read_stored_lines(dir.file("joined.txt")),
            (std::vector<std::string>{"1|a", "2|\xD6\xD0"}));
}

// Read piece by piece, the lines are those of the whole text, whatever piece
// a line end (CR LF split between two reads) falls in; reading stops when the
// taker has enough, or at the byte bound, giving no cut line.
TEST(TextFile, LinesReadPieceByPieceAreTheWholeTextsLines) {
  TempFolder dir;
  for (const std::size_t at : {std::size_t{65535}, std::size_t{65536}, std::size_t{131071}}) {
    std::string text = "\xEF\xBB\xBF" + std::string(at - 3, 'a') + "\r\nb\rc\n\r\nlast";
    dir.write("t.txt", text);
    std::vector<std::string> want = text_lines(text.substr(3));
    EXPECT_EQ(read_stored_lines(dir.file("t.txt")), want) << at;
    std::vector<std::string> first_two;
    EXPECT_TRUE(read_stored_lines_while(dir.file("t.txt"), [&](std::string&& line) {
      first_two.push_back(std::move(line));
      return first_two.size() < 2;
    }));
    EXPECT_EQ(first_two, std::vector<std::string>(want.begin(), want.begin() + 2));
  }
  dir.write("t.txt", "one\ntwo\nthree and more");
  std::vector<std::string> bounded;
  EXPECT_TRUE(read_stored_lines_while(
      dir.file("t.txt"), [&](std::string&& line) { return bounded.push_back(line), true; }, 10));
  EXPECT_EQ(bounded, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(read_stored_lines_while(dir.file("none.txt"), [](std::string&&) { return true; }));
}

// A file the user made read-only is not replaced (as root too).
TEST(TextFile, AReadOnlyFileIsNotReplaced) {
  TempFolder dir;
  dir.write("a.txt", "kept");
  std::filesystem::permissions(dir.file("a.txt"), std::filesystem::perms(0444));
  errno = 0;
  EXPECT_FALSE(write_text_file(dir.file("a.txt"), "new"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.read("a.txt"), "kept");
  EXPECT_EQ(std::filesystem::status(dir.file("a.txt")).permissions(), std::filesystem::perms(0444));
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

// Makes a file look as old as a temporary file left by an earlier run.
void age(const std::string& path) {
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW);
}

TEST(TextFile, StaleTemporaryFilesOfOwnFilesGoAndNothingElse) {
  TempFolder dir;
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"date.dat.a1B2c3", true},     // what a killed write leaves
      {"config.dll.ZZZZZZ", true},
      {"date.dat", false},           // the files themselves
      {"config.dll", false},
      {"date.dat.bak", false},       // not the temporary pattern
      {"date.dat.a1B2c", false},
      {"date.dat.a1B2c3d", false},
      {"date.dat.a1-2c3", false},
      {"video.mkv.a1B2c3", false},   // not one of the program's files
      {"xdate.dat.a1B2c3", false},
  };
  for (const Case& c : cases) {
    dir.write(c.name, "x");
    age(dir.file(c.name));
  }
  dir.write("date_f.dat.Fresh1", "a write in progress");   // too young to judge
  dir.write("date_f.dat.Locked", "a live writer's");
  age(dir.file("date_f.dat.Locked"));
  const int held = open(dir.file("date_f.dat.Locked").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  std::filesystem::create_directory(dir.file("date.dat.Folder"));
  age(dir.file("date.dat.Folder"));
  std::filesystem::create_symlink(dir.file("date.dat"), dir.file("date.dat.Link01"));
  age(dir.file("date.dat.Link01"));

  EXPECT_EQ(remove_stale_temp_files(dir.path(), {"date.dat", "date_f.dat", "config.dll"}), 2);
  close(held);
  for (const Case& c : cases) {
    EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
  }
  for (const char* kept : {"date_f.dat.Fresh1", "date_f.dat.Locked", "date.dat.Folder"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.file(kept))) << kept;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("date.dat.Link01")));
  EXPECT_EQ(remove_stale_temp_files(dir.file("no-such-folder"), {"date.dat"}), 0);
}

}  // namespace
}  // namespace morvel
