/*
 * Checks show_tabs, which sets each main and side tab button's face and shows only the pages of
 * the selected tabs. It also checks the tab clicks that change the selection. The tables pair each
 * tab with its page through a member pointer and with its face cell. Every pairing of a main tab
 * and a side tab is tried. Faces painted over are shown to return at the next show.
 */
#include "parts/shell/tabs.h"

#include <gtest/gtest.h>

#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

// Main tabs: their pages and face cells; side tabs: their pages and columns.
struct TabCase { WindowButton tab; Control WindowModel::*page; int cell; };
const TabCase kMain[] = {{kCatalogTab, &WindowModel::catalog_page, 100},
                         {kPlayerTab, &WindowModel::player_page, 0},
                         {kTvTab, &WindowModel::tv_page, 200},
                         {kFeaturedTab, &WindowModel::featured_page, 300}};
const TabCase kSide[] = {{kEpisodesTab, &WindowModel::episodes_box, 0},
                         {kTaskListTab, &WindowModel::task_list_box, 60},
                         {kLocalListTab, &WindowModel::local_list_box, 120}};

TEST(Tabs, TheSelectedTabsGetTheirSelectedFaceAndPageAndTheOthersNot) {
  for (const TabCase& main : kMain) {
    for (const TabCase& side : kSide) {
      WindowModel ui;
      ShellState shell;
      shell.tab = main.tab;
      shell.side_tab = side.tab;
      show_tabs(ui, shell);
      for (const TabCase& t : kMain) {
        const bool on = t.tab == main.tab;
        // ui.*t.page reaches the tab's page through the member pointer.
        EXPECT_EQ((ui.*t.page).visible, on) << main.tab << " page of " << t.tab;
        EXPECT_EQ(ui.buttons[t.tab].face, (Face{on ? 7 : 8, t.cell, 0})) << main.tab << " face of " << t.tab;
      }
      for (const TabCase& t : kSide) {
        const bool on = t.tab == side.tab;
        EXPECT_EQ((ui.*t.page).visible, on) << side.tab << " page of " << t.tab;
        EXPECT_EQ(ui.buttons[t.tab].face, (Face{9, t.cell, on ? 0 : 21})) << side.tab << " face of " << t.tab;
      }
      // The side footer caption follows the side tab: one text for the local list, another for the
      // other two.
      EXPECT_EQ(ui.side_footer_label.caption,
                side.tab == kLocalListTab ? "∴ 清空列表" : "∴ 管理任务") << side.tab;
    }
  }
}

TEST(Tabs, AFacePaintedOverComesBackAtTheNextShow) {
  WindowModel ui;
  ShellState shell;
  shell.tab = kTvTab;
  show_tabs(ui, shell);
  ui.buttons[kTvTab].face = {};   // as if another skin had been painted over it
  ui.buttons[kTaskListTab].face = {};
  // show_tabs sets every face from the selection, so a second call puts painted-over faces back
  // with no change of state.
  show_tabs(ui, shell);
  EXPECT_EQ(ui.buttons[kTvTab].face, (Face{7, 200, 0}));
  // The default side tab is the task list, so its face returns in the selected form with y 0.
  EXPECT_EQ(ui.buttons[kTaskListTab].face, (Face{9, 60, 0}));
}

// The shell's tab buttons change the selection; the sync shows it.
TEST(Tabs, ATabClickSelectsItsTabAndOtherButtonsLeaveTheSelection) {
  struct Case { WindowButton button; WindowButton tab, side_tab; };
  // After load the selection is the catalog tab with the task list side tab; buttons that are not
  // tabs leave it so.
  const Case cases[] = {{kPlayerTab, kPlayerTab, kTaskListTab},
                        {kFeaturedTab, kFeaturedTab, kTaskListTab},
                        {kLocalListTab, kCatalogTab, kLocalListTab},
                        {kEpisodesTab, kCatalogTab, kEpisodesTab},
                        {kSidePanelHeader, kCatalogTab, kTaskListTab},
                        {kOnTopButton, kCatalogTab, kTaskListTab}};
  for (const Case& c : cases) {
    // A button is a tab by the predicates exactly when the case expects it to become the tab or
    // the side tab.
    EXPECT_EQ(is_main_tab(c.button) || is_side_tab(c.button), c.button == c.tab || c.button == c.side_tab)
        << c.button;
    testing::ShellFixture f;
    f.load();
    f.shell.press_window_button(c.button);
    EXPECT_EQ(f.h.shell_state.tab, c.tab) << c.button;
    EXPECT_EQ(f.h.shell_state.side_tab, c.side_tab) << c.button;
  }
}

}  // namespace
}  // namespace morvel
