#include "parts/app/menu_routes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parts/shell/menu_model.h"

namespace morvel {
namespace {

using Log = std::vector<std::string>;

// The menus the program pops up: the main menu (the tray icon's too), the
// catalog's, the list entry's, the list's and the player's.
const std::vector<std::string> kMenus = {"main", "catalog", "list_entry", "list", "player"};

// The items a user can click: shown, neither a separator nor a submenu head.
void clickable(const MenuItem& menu, std::vector<std::string>& into) {
  for (const MenuItem& it : menu.items) {
    if (!it.visible || it.separator) continue;
    if (it.items.empty()) into.push_back(it.name);
    clickable(it, into);
  }
}

TEST(MenuRoutes, EveryClickableItemOfEveryMenuHasAnOwnerAndEveryRouteAnItem) {
  MenuModel menus;
  std::vector<std::string> items;
  for (const std::string& m : kMenus) clickable(menus.menu(m), items);
  ASSERT_GT(items.size(), 40u);
  for (const std::string& item : items) EXPECT_TRUE(MenuRoutes::owner(item)) << item;

  // A route to an item no menu holds is a misspelling.
  for (MenuOwner o : {MenuOwner::Player, MenuOwner::MainMenu, MenuOwner::Lists, MenuOwner::Panes}) {
    for (const std::string& item : MenuRoutes::items_of(o)) {
      EXPECT_NO_THROW(menus.item(item)) << item;
      EXPECT_TRUE(menus.item(item).visible) << item;
    }
  }
}

class MenuRoutesTest : public ::testing::Test {
protected:
  MenuRoutes::Handler owner_named(const std::string& name) {
    return [this, name](const std::string& item) {
      taken.push_back(name + " " + item);
      return item != refused;
    };
  }

  Log taken;
  Log warnings;
  std::string refused = "stop";  // an item its owner does not take
  MenuRoutes routes{{{MenuOwner::Player, owner_named("player")},
                     {MenuOwner::MainMenu, owner_named("main")},
                     {MenuOwner::Lists, owner_named("lists")},
                     {MenuOwner::Panes, owner_named("panes")}},
                    [this](const std::string& w) { warnings.push_back(w); }};
};

TEST_F(MenuRoutesTest, EachItemGoesToItsOwnerOnly) {
  struct Case {
    const char* item;
    const char* owner;   // nullptr: no owner
  };
  const std::vector<Case> cases = {
      {"settings", "main"},       {"skin_blue", "main"},        {"quit", "main"},
      {"home_page", "panes"},     {"back", "panes"},            {"play_entry", "panes"},
      {"delete_entry", "panes"},  {"delete_download", "lists"}, {"clear_tasks", "lists"},
      {"download_folder", "lists"}, {"play_pause", "player"},   {"speed_150", "player"},
      {"compact", "player"},      {"subtitle_off", "player"},   {"subtitle_3", "player"},
      {"audio_12", "player"},
      // Misspelt, separators, submenu heads, hidden items, tracks without a number.
      {"setings", nullptr},       {"Quit", nullptr},            {"", nullptr},
      {"main_separator", nullptr}, {"skins", nullptr},          {"audio_tracks", nullptr},
      {"subtitles", nullptr},     {"subtitle_", nullptr},       {"audio_3x", nullptr},
      {"video_adjust", nullptr},
  };
  for (const Case& c : cases) {
    taken.clear();
    warnings.clear();
    const bool ran = routes.dispatch(c.item);
    EXPECT_EQ(ran, c.owner != nullptr) << c.item;
    EXPECT_EQ(taken, c.owner ? Log{std::string(c.owner) + " " + c.item} : Log{}) << c.item;
    EXPECT_EQ(warnings.size(), c.owner ? 0u : 1u) << c.item;
  }
}

TEST_F(MenuRoutesTest, AnItemItsOwnerDoesNotTakeOrAMissingOwnerIsReported) {
  EXPECT_FALSE(routes.dispatch("stop"));
  EXPECT_EQ(taken, Log{"player stop"});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"stop\""), std::string::npos);

  Log lost;
  MenuRoutes partial({{MenuOwner::Player, owner_named("player")}},
                     [&](const std::string& w) { lost.push_back(w); });
  EXPECT_FALSE(partial.dispatch("quit"));
  EXPECT_EQ(lost.size(), 1u);
}

}  // namespace
}  // namespace morvel
