/*
 * Runs run_startup on a StartupFixture, a fresh temporary folder wired to a fake engine, dialogs,
 * shell, network adapters and clock, and checks the files it leaves. A first start builds the
 * configuration, empty lists and pages. A later start keeps what exists and repairs bad values. A
 * missing engine ends after one question with the folder untouched.
 */
#include "parts/app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/ini_file.h"
#include "parts/shell/window_settings.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/temp_folder.h"
#include "tests/unit/startup_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;


TEST(Startup, FirstStartInAnEmptyFolderCreatesConfigListsAndPages) {
  StartupFixture f;
  // The adapter's address, with its colons turned to dashes, becomes the user name in config.dll.
  f.adapters.adapters.push_back({"eth0", "00:1A:2B:3C:4D:5E"});
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);

  const std::string config = f.dir.read("config.dll");
  // Fifteen '=' signs stand for the keys a first start writes, since the dashed address adds none.
  EXPECT_EQ(std::count(config.begin(), config.end(), '='), 15);
  EXPECT_EQ(ini_read(f.dir.file("config.dll"), "user", "name", "0"), "00-1A-2B-3C-4D-5E");
  // Both empty lists hold a lone CRLF, and both pages show the no-records row.
  EXPECT_EQ(f.dir.read("date.dat"), "\r\n");
  EXPECT_EQ(f.dir.read("date_f.dat"), "\r\n");
  for (const char* page : {"c.htm", "f.htm"}) {
    EXPECT_NE(f.dir.read(page).find("<tr><td colspan=2 align=center>暂无记录</td></tr>"),
              std::string::npos)
        << page;
  }
  const WindowSettings w = read_window_settings(f.dir.file("config.dll"));
  EXPECT_EQ(w.width_twips, 14850);
  EXPECT_EQ(w.height_twips, 9830);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Startup, ASecondStartKeepsListsAndPagesAndRepairsTheConfiguration) {
  StartupFixture f;
  f.dir.write("date.dat", "1|t|n|a|0|0|0\r\n");
  f.dir.write("c.htm", "old page");
  // A quit value that is no number is rewritten as 2, while the list and page already there stay
  // byte for byte.
  f.dir.write("config.dll", "[S_q]\r\nquit=abc\r\n");
  ASSERT_EQ(run_startup(f.ctx), StartupOutcome::ShowWindow);
  EXPECT_EQ(f.dir.read("date.dat"), "1|t|n|a|0|0|0\r\n");
  EXPECT_EQ(f.dir.read("c.htm"), "old page");
  EXPECT_EQ(ini_read(f.dir.file("config.dll"), "S_q", "quit", "0"), "2");
  EXPECT_EQ(ini_read(f.dir.file("config.dll"), "main", "Name", "0"), "0");  // no first run
}

TEST(Startup, WithoutTheEngineItAsksAndEndsWithoutWritingAnything) {
  for (const bool yes : {false, true}) {
    StartupFixture f;
    f.engine.present = false;
    f.dialogs.answers.push_back(yes);
    EXPECT_EQ(run_startup(f.ctx), StartupOutcome::Exit);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0],
              "提示： 程序检测到您的电脑未安装快播(Qvod)播放器，是否要下载Qvod播放器？");
    EXPECT_EQ(f.shell.opened.size(), yes ? 1u : 0u);
    // The folder stays empty whatever the answer, so the engine check comes before any config or
    // list is written.
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
  }
}

TEST(WindowSettings, SizeAndSkinFollowTheConfiguration) {
  struct Case { const char* s_size; const char* skin; int w, h, want_skin; };
  // With s_size 2 the saved h_w and h_h are used; a skin number that is unknown, not numeric or
  // negative falls back to 0.
  const Case cases[] = {
      {"2", "0", 16000, 10000, 0},
      {"1", "1", 14850, 9830, 1},   // saved size off: the default size
      {"2", "5", 16000, 10000, 0},  // no such skin: skin 0
      {"2", "x", 16000, 10000, 0},
      {"2", "-1", 16000, 10000, 0},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    const std::string f = dir.file("config.dll");
    ini_write(f, "S_q", "s_size", c.s_size);
    ini_write(f, "S_q", "h_w", "16000");
    ini_write(f, "S_q", "h_h", "10000");
    ini_write(f, "Skin", "Num", c.skin);
    const WindowSettings w = read_window_settings(f);
    EXPECT_EQ(w.width_twips, c.w) << c.s_size;
    EXPECT_EQ(w.height_twips, c.h) << c.s_size;
    EXPECT_EQ(w.skin, c.want_skin) << c.skin;
  }
}

}  // namespace
}  // namespace morvel
