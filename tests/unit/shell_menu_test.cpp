#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct MenuFixture : ShellFixture {
  MenuFixture() { load(); }
  MainMenu menu{h.parts, hooks, shell, skins};
};

TEST(MainMenu, AboutBringsAHiddenOrMinimisedWindowBackAndOpensTheAboutPage) {
  MenuFixture f;
  f.h.ui.shown = false;
  f.h.ui.minimized = true;
  f.menu.choose("about");
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_FALSE(f.h.ui.minimized);
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"present", "settings 0"}));
}

TEST(MainMenu, SettingsOpenWithTheWindowOffTopWhichThenGoesBackOnTop) {
  MenuFixture f;
  f.shell.npc_Click(4);
  f.h.rec.log.clear();
  f.menu.choose("shezhi");
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"topmost 0", "settings -1", "topmost 1"}));
  EXPECT_TRUE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.npc[4].tooltip, "取消置顶");

  // Not on top: no dance, and a shown window is not raised.
  MenuFixture plain;
  plain.menu.choose("shezhi");
  EXPECT_EQ(plain.h.rec.log, std::vector<std::string>{"settings -1"});
}

TEST(MainMenu, SkinUpdateAndQuitItemsRunTheirCommands) {
  MenuFixture f;
  f.menu.choose("blue");
  EXPECT_EQ(f.h.ui.skin, 1);
  f.menu.choose("green");
  EXPECT_EQ(f.h.ui.skin, 0);
  EXPECT_EQ(ini_read(f.h.parts.config_file, "Skin", "Num", "x"), "0");
  f.menu.choose("shengji");
  EXPECT_TRUE(f.menu.choose("qsoft"));
  EXPECT_FALSE(f.menu.choose("guanf"));   // the panes' item
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"repaint_settings", "repaint_settings",
                                                   "update_check", "ttt_v"}));
}

}  // namespace
}  // namespace morvel
