#include "shell/tabs.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(Tabs, SelectingATabSwapsFacesAndPages) {
  WindowModel ui;   // tab 8 and its page zzp at start
  tab_select(ui, 9, false);
  EXPECT_EQ(ui.cur_tab, 9);
  EXPECT_TRUE(ui.player_page.visible);
  EXPECT_FALSE(ui.catalog_page.visible);
  EXPECT_EQ(ui.buttons[kPlayerTab].face, (Face{7, 0, 0}));
  EXPECT_EQ(ui.buttons[kCatalogTab].face, (Face{8, 100, 0}));

  tab_select(ui, 14, false);
  EXPECT_TRUE(ui.featured_page.visible);
  EXPECT_FALSE(ui.player_page.visible);
  EXPECT_EQ(ui.buttons[kFeaturedTab].face, (Face{7, 300, 0}));
  EXPECT_EQ(ui.buttons[kPlayerTab].face, (Face{8, 0, 0}));
}

TEST(Tabs, TheSelectedTabIsRepaintedOnlyWhenForced) {
  WindowModel ui;
  tab_select(ui, 13, false);
  ui.buttons[kTvTab].face = {};   // as if another skin had been painted over it
  tab_select(ui, 13, false);
  EXPECT_EQ(ui.buttons[kTvTab].face, Face{});
  tab_select(ui, 13, true);
  EXPECT_EQ(ui.buttons[kTvTab].face, (Face{7, 200, 0}));
  EXPECT_TRUE(ui.tv_page.visible);
  EXPECT_EQ(ui.cur_tab, 13);
}

TEST(Tabs, SideTabsShowTheirListAndNameWhatTheFooterOffers) {
  struct Case { int tab; Control WindowModel::*page; const char* footer; int column; };
  const Case cases[] = {{7, &WindowModel::local_list_box, "∴ 清空列表", 120},
                        {11, &WindowModel::episodes_box, "∴ 管理任务", 0},
                        {12, &WindowModel::task_list_box, "∴ 管理任务", 60}};
  for (const Case& c : cases) {
    WindowModel ui;
    side_tab_select(ui, c.tab == 12 ? 7 : 12, true);   // start from another tab
    side_tab_select(ui, c.tab, false);
    EXPECT_TRUE((ui.*c.page).visible) << c.tab;
    EXPECT_EQ(ui.task_list_box.visible + ui.local_list_box.visible + ui.episodes_box.visible, 1) << c.tab;
    EXPECT_EQ(ui.side_footer_label.caption, c.footer) << c.tab;
    EXPECT_EQ(ui.buttons[c.tab].face, (Face{9, c.column, 0})) << c.tab;
    EXPECT_EQ(ui.cur_side_tab, c.tab);
  }
}

TEST(Tabs, ForcingTheCurrentSideTabRepaintsItAndKeepsItsPage) {
  WindowModel ui;
  side_tab_select(ui, 12, true);
  EXPECT_TRUE(ui.task_list_box.visible);
  EXPECT_EQ(ui.buttons[kTaskListTab].face, (Face{9, 60, 0}));
  ui.buttons[kTaskListTab].face = {};
  side_tab_select(ui, 12, false);
  EXPECT_EQ(ui.buttons[kTaskListTab].face, Face{});
}

}  // namespace
}  // namespace morvel
