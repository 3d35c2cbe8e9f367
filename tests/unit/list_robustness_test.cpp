// The list and settings files against what a user or a long history leaves:
// read-only and unreadable lists, huge lists, oversized records, a settings
// file of garbage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "parts/app/config_file.h"
#include "parts/app/hand_off.h"
#include "common/file_trouble.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/lists/list_files.h"
#include "parts/lists/list_page.h"
#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/temp_folder.h"
#include "tests/unit/startup_fixture.h"

namespace morvel {
namespace {

using testing::FakeWebPane;
using testing::StartupFixture;
using testing::TempFolder;

class ListRobustnessTest : public ::testing::Test {
protected:
  ListRobustnessTest() {
    reset_file_troubles();
    on_file_trouble([this](const std::string& message) { told.push_back(message); });
    pages.set_panes(&task_list_pane, &local_list_pane);
  }
  ~ListRobustnessTest() override { reset_file_troubles(); }

  struct stat stat_of(const std::string& name) const {
    struct stat st {};
    ::stat(dir.file(name).c_str(), &st);
    return st;
  }

  TempFolder dir;
  FakeWebPane task_list_pane, local_list_pane;
  ListPages pages{dir.path()};
  ListFiles lists{dir.path(), pages};
  std::vector<std::string> told;
};

std::size_t rows_in(const std::string& page) {
  std::size_t rows = 0;
  for (std::size_t at = page.find("href=open://"); at != std::string::npos;
       at = page.find("href=open://", at + 1)) {
    ++rows;
  }
  return rows;
}

// A list the user made read-only is neither written nor replaced (a rename
// over it would need only the folder's permission), and they are told once.
TEST_F(ListRobustnessTest, AReadOnlyListIsLeftAsItIsAndToldOnce) {
  const std::string before = "a.mkv|/m/a.mkv|30\r\n";
  dir.write("date_f.dat", before);
  ASSERT_EQ(chmod(dir.file("date_f.dat").c_str(), 0444), 0);
  const ino_t inode = stat_of("date_f.dat").st_ino;
  EXPECT_FALSE(lists.local_add("b.mkv", "/m/b.mkv", 0));
  EXPECT_FALSE(lists.local_pos("/m/a.mkv", 90));
  EXPECT_FALSE(lists.list_del("date_f.dat", 1));
  EXPECT_FALSE(lists.list_clear("date_f.dat"));
  EXPECT_EQ(dir.read("date_f.dat"), before);
  EXPECT_EQ(stat_of("date_f.dat").st_ino, inode) << "replaced by another file";
  EXPECT_EQ(stat_of("date_f.dat").st_mode & 0777, 0444u);
  EXPECT_EQ(told, std::vector<std::string>{file_trouble_message(
                      dir.file("date_f.dat"), FileTrouble::Unwritable, EACCES)});
  // The same for the settings file.
  dir.write("config.dll", "[S_q]\r\ns_h=2\r\n");
  ASSERT_EQ(chmod(dir.file("config.dll").c_str(), 0444), 0);
  EXPECT_FALSE(ini_write(dir.file("config.dll"), "S_q", "s_h", "1"));
  EXPECT_EQ(dir.read("config.dll"), "[S_q]\r\ns_h=2\r\n");
  EXPECT_EQ(told.size(), 2u);
}

// An unreadable list's pane says so instead of staying blank, at start as
// later, and the user is told once.
TEST_F(ListRobustnessTest, AnUnreadableListsPageSaysSo) {
  StartupFixture f;
  f.dir.write("c.htm", "an old page of records that cannot be reached now");
  ASSERT_EQ(symlink("/proc/self/mem", f.dir.file("date.dat").c_str()), 0);
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
  const std::string page = f.dir.read("c.htm");
  EXPECT_NE(page.find("无法读取文件 date.dat"), std::string::npos) << page;
  EXPECT_NE(page.find("<html>"), std::string::npos);
  EXPECT_NE(f.dir.read("f.htm").find("暂无记录"), std::string::npos);
  EXPECT_FALSE(f.pages.list_page("date.dat"));
  EXPECT_EQ(told, std::vector<std::string>{file_trouble_message(f.dir.file("date.dat"),
                                                                FileTrouble::Unreadable, EIO)});
}

// The list is readable again at the next start (the disk repaired, the file
// given back): its page shows its records, not the old "cannot read".
TEST_F(ListRobustnessTest, APageThatSaidTheListWasUnreadableIsMadeAgainOnceItIsReadable) {
  StartupFixture f;
  ASSERT_EQ(symlink("/proc/self/mem", f.dir.file("date.dat").c_str()), 0);
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
  ASSERT_NE(f.dir.read("c.htm").find("无法读取文件 date.dat"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));   // a later change time
  f.dir.write("date.dat.new", "7|任务标题|第1集|http://media.test/v7.mp4|1|1|0\r\n");
  ASSERT_EQ(rename(f.dir.file("date.dat.new").c_str(), f.dir.file("date.dat").c_str()), 0);
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
  const std::string page = f.dir.read("c.htm");
  EXPECT_EQ(page.find("无法读取文件"), std::string::npos) << page;
  EXPECT_NE(page.find("任务标题"), std::string::npos);
}

// A history of 100 MB (1.3 million records): the page holds the records an
// add keeps, a row's line is found by reading up to it, and an add keeps what
// it always kept.
TEST_F(ListRobustnessTest, AHugeListMakesABoundedPageAndBoundedRecords) {
  std::string big;
  big.reserve(std::size_t{101} << 20);
  for (int i = 1; big.size() < (std::size_t{100} << 20); ++i) {
    big += std::to_string(i) + "|任务标题" + std::to_string(i) + "|第1集|http://media.test/v" +
           std::to_string(i) + ".mp4|1|1|0\r\n";
  }
  dir.write("date.dat", big);
  big = {};
  ASSERT_TRUE(pages.list_page("date.dat"));
  const std::string page = dir.read("c.htm");
  EXPECT_EQ(rows_in(page), kListRecordsKept);
  EXPECT_LT(page.size(), std::size_t{100} << 10);
  EXPECT_EQ(lists.list_line("date.dat", 7), "7|任务标题7|第1集|http://media.test/v7.mp4|1|1|0");

  StartupFixture f;
  f.dir.write("date.dat", dir.read("date.dat").substr(0, std::size_t{10} << 20));
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
  EXPECT_EQ(rows_in(f.dir.read("c.htm")), kListRecordsKept);

  ASSERT_TRUE(lists.net_add(0, "新", "第2集", "http://media.test/new.mp4", 1, 2, 0));
  EXPECT_EQ(text_lines(dir.read("date.dat")).size(), kListRecordsKept);
  EXPECT_EQ(rows_in(dir.read("c.htm")), kListRecordsKept);
  EXPECT_TRUE(told.empty());
}

// No path or address is longer than a few KiB: a 1 MiB hand-off (no "/" in
// it) plays nothing worth keeping and is not stored as a record.
TEST_F(ListRobustnessTest, AnOversizedItemIsNotStored) {
  dir.write("date_f.dat", "a.mkv|/m/a.mkv|30\r\n");
  EXPECT_FALSE(lists.local_add("", std::string(1 << 20, 'x'), 0));
  EXPECT_FALSE(lists.local_add("x.mkv", "/m/" + std::string(9000, 'x'), 0));
  EXPECT_FALSE(lists.net_add(1, std::string(9000, 't'), "n", "http://a/b", 0, 0, 0));
  EXPECT_TRUE(lists.local_add("b.mkv", "/m/" + std::string(4000, 'b') + ".mkv", 0));
  EXPECT_EQ(text_lines(dir.read("date_f.dat")).size(), 2u);

  testing::WindowHarness h;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  HandOff hand_off(testing::hand_off_deps(h, hooks, h.rec));
  hand_off.receive(std::string(1 << 20, 'y'));   // an older sender's text
  EXPECT_LT(h.dir.read("date_f.dat").size(), std::size_t{1} << 10);
}

// A settings file of garbage is kept aside as it was, the user is told once,
// and the settings start from their first-run values in a new file; a file
// that is settings, even with a stray line, is repaired in place.
TEST_F(ListRobustnessTest, AGarbageSettingsFileIsKeptAsideAndReplacedByDefaults) {
  std::string garbage(4096, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
  // Binary bytes without a NUL after a valid section: no settings file either.
  std::string after_section = "[S_q]\r\nh_w=15000\r\n";
  for (int i = 1; i < 600; ++i) after_section += static_cast<char>(1 + i * 7919 % 254);
  for (const std::string& bad : {garbage, after_section}) {
    told.clear();
    StartupFixture f;
    f.dir.write("config.dll", bad);
    ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
    EXPECT_EQ(f.dir.read("config.dll.bad"), bad);
    const std::string settings = f.dir.read("config.dll");
    EXPECT_EQ(settings.rfind("[main]\r\nName=Morvel\r\n", 0), 0u) << settings.substr(0, 40);
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '='), 15);
    EXPECT_EQ(told, std::vector<std::string>{
                        file_trouble_message(f.dir.file("config.dll"), FileTrouble::Damaged, 0)});
  }

  for (const std::string& kept : {std::string("[S_q]\r\nh_w=15000\r\nstray line\r\n"),
                                  std::string("\r\n")}) {
    StartupFixture g;
    g.dir.write("config.dll", kept);
    ASSERT_EQ(run_startup(g.ctx), StartupOutcome::ShowWindow);
    EXPECT_FALSE(std::filesystem::exists(g.dir.file("config.dll.bad"))) << kept;
    EXPECT_EQ(g.dir.read("config.dll").rfind(kept, 0), 0u);
  }
}

}  // namespace
}  // namespace morvel
