#include "shell/view/panes_in_sight.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/layout.h"
#include "shell/shell_state.h"
#include "shell/tabs.h"

namespace morvel {
namespace {

std::set<int> seen(WindowModel& ui) {
  std::set<int> out;
  const auto sight = panes_in_sight(ui);
  for (int n = 1; n <= kPaneCount; ++n) {
    if (sight[static_cast<std::size_t>(n)]) out.insert(n);
  }
  return out;
}

WindowModel laid_out(int tab, int side_tab) {
  WindowModel ui;
  ui.width_px = 1066;
  ui.height_px = 600;
  form_resize(ui, ShellState{}, 50);
  side_tab_select(ui, side_tab, true);
  tab_select(ui, tab, false);
  return ui;
}

TEST(PanesInSight, OnlyThePanesOfTheShownPageAndSideTabAreSeen) {
  struct Case { int tab; int side_tab; std::set<int> want; };
  const Case cases[] = {
      {8, 7, {kCatalogPane}},                      // the catalog, its box still loading
      {14, 7, {kFeaturedPane}},
      {13, 7, {kTvPlayerPane, kTvChannelsPane}},
      {9, 7, {kLocalListPane}},                    // the player page: the cover, the local list
      {9, 12, {kTaskListPane}},
      {9, 11, {kEpisodesPane}},
  };
  for (const Case& c : cases) {
    WindowModel ui = laid_out(c.tab, c.side_tab);
    EXPECT_EQ(seen(ui), c.want) << "tab " << c.tab << ", side tab " << c.side_tab;
  }
}

TEST(PanesInSight, ABoxThatShowsBringsItsPaneAndAHiddenOneHidesIt) {
  WindowModel ui = laid_out(9, 7);
  ui.pause_box.visible = true;
  ui.pause_ad_box.visible = true;
  ui.web_view_box.visible = true;
  EXPECT_EQ(seen(ui), (std::set<int>{kWebViewPane, kLocalListPane, kPauseAdPane}));
  ui.side_panel.visible = false;   // the side panel folded away
  ui.player_page.visible = false;  // and another page over the player
  EXPECT_TRUE(seen(ui).empty());
}

TEST(PanesInSight, APaneWithoutRoomOrPlaceIsNotSeen) {
  WindowModel ui = laid_out(9, 7);
  ui.pane_rects[kLocalListPane] = {};
  EXPECT_FALSE(seen(ui).count(kLocalListPane));
  for (int tab : {8, 9, 13, 14}) {
    WindowModel any = laid_out(tab, 7);
    EXPECT_FALSE(seen(any).count(kBeaconPane)) << "the beacon has no place in the window";
  }
}

}  // namespace
}  // namespace morvel
