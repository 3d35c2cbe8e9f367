/*
 * Tests MenuModel's starting check and visibility states, a radio-style check_only that touches
 * only its own group, out_of_range on an unknown name, and the order of the main menu.
 */
#include "parts/shell/menu_model.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(MenuModel, GroupsStartWithTheirDesignChecksAndCheckOnlyOneAtATime) {
  MenuModel menus;
  EXPECT_TRUE(menus.item("fit").checked);
  EXPECT_TRUE(menus.item("stereo").checked);
  EXPECT_TRUE(menus.item("do_nothing").checked);
  EXPECT_FALSE(menus.item("power_off").checked);
  EXPECT_FALSE(menus.item("video_adjust").visible);

  // This checks "right_to_both" and unchecks its siblings in "channels".
  menus.check_only("right_to_both");
  for (const auto& it : menus.item("channels").items) {
    EXPECT_EQ(it.checked, it.name == "right_to_both") << it.name;
  }
  EXPECT_TRUE(menus.item("fit").checked);  // other groups untouched
  EXPECT_THROW(menus.item("nope"), std::out_of_range);
}

TEST(MenuModel, MainMenuHoldsItsItemsInOrder) {
  MenuModel menus;
  std::vector<std::string> names;
  for (const auto& it : menus.menu("main").items) names.push_back(it.name);
  EXPECT_EQ(names, (std::vector<std::string>{"settings", "skins", "about", "main_separator", "home_page",
                                             "check_for_update", "quit"}));
  // "skins" is a submenu holding two items.
  EXPECT_EQ(menus.item("skins").items.size(), 2u);
}

}  // namespace
}  // namespace morvel
