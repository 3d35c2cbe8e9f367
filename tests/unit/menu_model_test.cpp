#include "shell/menu_model.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(MenuModel, GroupsStartWithTheirDesignChecksAndCheckOnlyOneAtATime) {
  MenuModel menus;
  EXPECT_TRUE(menus.item("q_suo").checked);
  EXPECT_TRUE(menus.item("q_shun").checked);
  EXPECT_TRUE(menus.item("q_wu").checked);
  EXPECT_FALSE(menus.item("kaiqi").checked);
  EXPECT_FALSE(menus.item("q_tiao").visible);

  menus.check_only("q_syouq");
  for (const auto& it : menus.item("q_shengdao").items) {
    EXPECT_EQ(it.checked, it.name == "q_syouq") << it.name;
  }
  EXPECT_TRUE(menus.item("q_suo").checked);  // other groups untouched
  EXPECT_THROW(menus.item("nope"), std::out_of_range);
}

TEST(MenuModel, MainMenuHoldsItsItemsInOrder) {
  MenuModel menus;
  std::vector<std::string> names;
  for (const auto& it : menus.menu("r_m").items) names.push_back(it.name);
  EXPECT_EQ(names, (std::vector<std::string>{"shezhi", "pifu", "about", "aa12", "guanf",
                                             "check_for_update", "qsoft"}));
  EXPECT_EQ(menus.item("pifu").items.size(), 2u);
}

}  // namespace
}  // namespace morvel
