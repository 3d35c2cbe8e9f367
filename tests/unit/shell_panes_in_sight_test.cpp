/*
 * Checks panes_in_sight, which reports for each numbered pane whether it is on screen. The answer
 * depends on the window model's page, side tab, box visibility and pane rectangles. A window is
 * laid out at a fixed size, its tabs are selected and shown, and the set of seen panes is
 * compared. Panes are numbered from 1 to kPaneCount.
 */
#include "views/shell/panes_in_sight.h"

#include <gtest/gtest.h>

#include <set>

#include "parts/shell/layout.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/tabs.h"

namespace morvel {
namespace {

std::set<int> seen(WindowModel& ui) {
  std::set<int> out;
  const auto sight = panes_in_sight(ui);
  // Index 0 of the result is skipped because pane numbers start at 1.
  for (int n = 1; n <= kPaneCount; ++n) {
    if (sight[static_cast<std::size_t>(n)]) out.insert(n);
  }
  return out;
}

WindowModel laid_out(WindowButton tab, WindowButton side_tab) {
  WindowModel ui;
  ui.width_px = 1066;
  ui.height_px = 600;
  ShellState shell;
  // Layout gives the panes their rectangles; a pane whose rectangle is empty is not seen, as the
  // last test shows.
  form_resize(ui, shell, 50);
  shell.tab = tab;
  shell.side_tab = side_tab;
  show_tabs(ui, shell);
  return ui;
}

TEST(PanesInSight, OnlyThePanesOfTheShownPageAndSideTabAreSeen) {
  struct Case { WindowButton tab; WindowButton side_tab; std::set<int> want; };
  const Case cases[] = {
      {kCatalogTab, kLocalListTab, {kCatalogPane}},   // the catalog, its box still loading
      {kFeaturedTab, kLocalListTab, {kFeaturedPane}},
      {kTvTab, kLocalListTab, {kTvPlayerPane, kTvChannelsPane}},
      {kPlayerTab, kLocalListTab, {kLocalListPane}},   // the player page: the cover, the local list
      {kPlayerTab, kTaskListTab, {kTaskListPane}},
      {kPlayerTab, kEpisodesTab, {kEpisodesPane}},
  };
  for (const Case& c : cases) {
    WindowModel ui = laid_out(c.tab, c.side_tab);
    EXPECT_EQ(seen(ui), c.want) << "tab " << c.tab << ", side tab " << c.side_tab;
  }
}

TEST(PanesInSight, ABoxThatShowsBringsItsPaneAndAHiddenOneHidesIt) {
  WindowModel ui = laid_out(kPlayerTab, kLocalListTab);
  ui.pause_box.visible = true;
  ui.pause_ad_box.visible = true;
  ui.web_view_box.visible = true;
  // The shown boxes add their panes to the local list that the player page already shows.
  EXPECT_EQ(seen(ui), (std::set<int>{kWebViewPane, kLocalListPane, kPauseAdPane}));
  ui.side_panel.visible = false;   // the side panel folded away
  ui.player_page.visible = false;  // and another page over the player
  // Hiding the side panel and the player page hides every pane, even the boxes set visible above.
  EXPECT_TRUE(seen(ui).empty());
}

TEST(PanesInSight, APaneWithoutRoomOrPlaceIsNotSeen) {
  WindowModel ui = laid_out(kPlayerTab, kLocalListTab);
  // An empty rectangle alone is enough to drop a pane that is otherwise shown.
  ui.pane_rects[kLocalListPane] = {};
  EXPECT_FALSE(seen(ui).count(kLocalListPane));
  for (WindowButton tab : {kCatalogTab, kPlayerTab, kTvTab, kFeaturedTab}) {
    WindowModel any = laid_out(tab, kLocalListTab);
    EXPECT_FALSE(seen(any).count(kBeaconPane)) << "the beacon has no place in the window";
  }
}

}  // namespace
}  // namespace morvel
