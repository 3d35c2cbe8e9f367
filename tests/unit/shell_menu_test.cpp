/*
 * Exercises MainMenu, which takes menu item names through choose() and returns whether it handled
 * them. Each item runs through the shell state, window shell, skins or quit recorder that the menu
 * is built with. Each test builds a loaded fixture and reads the recorder's log and the window
 * model for the effects. A last test checks the speed submenu that MenuModel builds.
 */
#include "parts/shell/main_menu.h"

#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "parts/app/menu_routes.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct MenuFixture : ShellFixture {
  MenuFixture() { load(); }
  // The menu logs quits into the same recorder as every other effect, so one log shows the order
  // of everything a choice does.
  MainMenu menu{{.shell_state = h.shell_state,
                 .hooks = hooks,
                 .window = shell,
                 .skins = skins,
                 .quit = h.rec}};
};

TEST(MainMenu, AboutBringsAHiddenOrMinimisedWindowBackAndOpensTheAboutPage) {
  MenuFixture f;
  f.h.ui.shown = false;
  f.h.ui.minimized = true;
  f.menu.choose("about");
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_FALSE(f.h.ui.minimized);
  // The log shows the window is presented before the about page opens.
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"present", "settings about"}));
}

TEST(MainMenu, SettingsOpenWithTheWindowOffTopWhichThenGoesBackOnTop) {
  MenuFixture f;
  f.shell.press_window_button(kOnTopButton);
  f.h.rec.log.clear();
  f.menu.choose("settings");
  // With the window on top, it is taken off top for the settings page and put back on top after
  // it, in that order.
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"topmost 0", "settings settings", "topmost 1"}));
  f.h.show_state();
  EXPECT_TRUE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.buttons[kOnTopButton].tooltip, "取消置顶");

  // Not on top: no dance, and a shown window is not raised.
  MenuFixture plain;
  plain.menu.choose("settings");
  EXPECT_EQ(plain.h.rec.log, std::vector<std::string>{"settings settings"});
}

TEST(MainMenu, SkinUpdateAndQuitItemsRunTheirCommands) {
  MenuFixture f;
  f.menu.choose("skin_blue");
  EXPECT_EQ(f.h.ui.skin, 1);
  f.menu.choose("skin_black");
  EXPECT_EQ(f.h.ui.skin, 0);
  EXPECT_EQ(ini_read(f.h.config_file, "Skin", "Num", "x"), "0");
  f.menu.choose("check_for_update");
  // choose returns true for items the main menu owns and false for those it leaves to others.
  EXPECT_TRUE(f.menu.choose("quit"));
  EXPECT_FALSE(f.menu.choose("home_page"));   // the panes' item
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"repaint_settings", "repaint_settings",
                                                   "update_check", "quit"}));
}

TEST(MainMenu, TakesEveryItemTheMenuRoutesGiveIt) {
  MenuFixture f;
  for (const std::string& item : MenuRoutes::items_of(MenuOwner::MainMenu)) {
    EXPECT_TRUE(f.menu.choose(item)) << item;
  }
}

// The speeds are declared once: the menu shows them as people read them, and
// every one is an item its owner (the player's menu) takes.
TEST(MenuModelTest, TheSpeedItemsComeFromTheOneListOfSpeeds) {
  const MenuModel menus;
  std::vector<std::string> captions;
  for (const MenuItem& it : menus.item("speed").items) {
    captions.push_back(it.caption);
    EXPECT_EQ(it.owner, MenuOwner::Player) << it.name;
    EXPECT_EQ(it.checked, it.name == "speed_100") << it.name;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"0.5×", "0.75×", "1×", "1.25×", "1.5×", "2×"}));
  // The item name is the multiplier times 100: 1.5 gives speed_150.
  EXPECT_EQ(speed_item(1.5), "speed_150");
}

}  // namespace
}  // namespace morvel
