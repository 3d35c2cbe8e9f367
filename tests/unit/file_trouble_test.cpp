/*
 * Tests how failed reads and writes of files become messages for the user. The fixture clears the
 * reporting state, subscribes a listener that collects each message into told, and clears the
 * state again on teardown. The cases check the wording for each error. They check that unreadable
 * or unwritable list and configuration files are left as they were, and that each file is reported
 * once. They also check that troubles reported before any listener exists are delivered when one
 * subscribes.
 */
#include "common/file_trouble.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "common/ini_file.h"
#include "parts/lists/list_files.h"
#include "tests/fakes/disk_full.h"
#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::DiskFull;
using testing::TempFolder;

class FileTroubleTest : public ::testing::Test {
protected:
  FileTroubleTest() {
    // Cleared before subscribing, because held troubles are delivered on subscription and would
    // otherwise leak in from an earlier test.
    reset_file_troubles();
    on_file_trouble([this](const std::string& message) { told.push_back(message); });
  }
  ~FileTroubleTest() override { reset_file_troubles(); }

  // A list file that is there but whose reading fails (as root too).
  void unreadable(const std::string& name) {
    // The link exists, but reading /proc/self/mem from its start fails with EIO even for root,
    // where a permission bit would not stop root; hence the EIO expected below.
    ASSERT_EQ(symlink("/proc/self/mem", dir.file(name).c_str()), 0);
  }

  TempFolder dir;
  ListPages pages{dir.path()};
  ListFiles lists{dir.path(), pages};
  std::vector<std::string> told;
};

TEST_F(FileTroubleTest, TheMessageNamesTheFileAndWhy) {
  const struct {
    FileTrouble trouble;
    int error;
    std::string text;
  } cases[] = {
      {FileTrouble::Unreadable, EACCES, "无法读取文件 /a/date.dat（没有权限）。文件保持原样，相关的更改没有保存。"},
      {FileTrouble::Unwritable, ENOSPC, "无法写入文件 /a/date.dat（磁盘空间不足）。文件保持原样，相关的更改没有保存。"},
      {FileTrouble::Unwritable, EROFS, "无法写入文件 /a/date.dat（磁盘只读）。文件保持原样，相关的更改没有保存。"},
      {FileTrouble::Unreadable, EIO, "无法读取文件 /a/date.dat（读写出错）。文件保持原样，相关的更改没有保存。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file_trouble_message("/a/date.dat", c.trouble, c.error), c.text);
  }
}

TEST_F(FileTroubleTest, AnUnreadableListIsLeftAloneAndToldOnce) {
  unreadable("date.dat");
  // Three operations meet the same unreadable file, yet told must end with a single message for
  // it.
  EXPECT_FALSE(lists.net_add(7, "t", "n", "a", 0, 1, 0));
  EXPECT_FALSE(lists.net_pos(7, 30));
  EXPECT_FALSE(lists.list_del("date.dat", 1));
  EXPECT_EQ(told, std::vector<std::string>{file_trouble_message(dir.file("date.dat"),
                                                                FileTrouble::Unreadable, EIO)});
  char target[64] = {};
  ASSERT_GT(readlink(dir.file("date.dat").c_str(), target, sizeof target - 1), 0);
  // Checking the link target proves the refused operations did not write a new file over the link.
  EXPECT_STREQ(target, "/proc/self/mem");   // never replaced
}

TEST_F(FileTroubleTest, AnUnwritableListOrConfigurationIsToldOncePerFile) {
  dir.write("date_f.dat", "\r\n");
  dir.write("config.dll", "[S_q]\r\ns_h=2\r\n");
  {
    // Inside this scope writes fail with EFBIG, as the expected messages show; both list adds fail
    // on date_f.dat, yet that file is told only once.
    DiskFull full(4);
    EXPECT_FALSE(lists.local_add("a.mkv", "/m/a.mkv", 0));
    EXPECT_FALSE(lists.local_add("b.mkv", "/m/b.mkv", 0));
    EXPECT_FALSE(ini_write(dir.file("config.dll"), "S_q", "s_bo", "2"));
  }
  EXPECT_EQ(told, (std::vector<std::string>{
                      file_trouble_message(dir.file("date_f.dat"), FileTrouble::Unwritable, EFBIG),
                      file_trouble_message(dir.file("config.dll"), FileTrouble::Unwritable, EFBIG)}));
  // The failed writes leave both files byte for byte as they were written above.
  EXPECT_EQ(dir.read("date_f.dat"), "\r\n");
  EXPECT_EQ(dir.read("config.dll"), "[S_q]\r\ns_h=2\r\n");
}

TEST_F(FileTroubleTest, AnUnreadableConfigurationReadsTheDefaultsAndIsNeverWritten) {
  unreadable("config.dll");
  // An unreadable configuration gives the fallback, the later write is refused so the unread file
  // is not replaced, and the two failures produce one message.
  EXPECT_EQ(ini_read(dir.file("config.dll"), "S_q", "s_h", "0"), "0");
  EXPECT_FALSE(ini_write(dir.file("config.dll"), "S_q", "s_h", "2"));
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(FileTroubleTest, TroublesBeforeTheWindowIsThereAreToldWhenItIs) {
  // Resetting drops the listener the constructor subscribed, so these two reports find no one to
  // tell.
  reset_file_troubles();
  report_file_trouble("/a/config.dll", FileTrouble::Unwritable, EACCES);
  report_file_trouble("/a/config.dll", FileTrouble::Unwritable, EACCES);
  EXPECT_TRUE(told.empty());
  // Subscribing delivers the held trouble; the two identical reports of one file give one message.
  on_file_trouble([this](const std::string& message) { told.push_back(message); });
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace morvel
