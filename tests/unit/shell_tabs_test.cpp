#include "shell/tabs.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(Tabs, SelectingATabSwapsFacesAndPages) {
  WindowModel ui;   // tab 8 and its page zzp at start
  tab_select(ui, 9, false);
  EXPECT_EQ(ui.cur_tab, 9);
  EXPECT_TRUE(ui.zz.visible);
  EXPECT_FALSE(ui.zzp.visible);
  EXPECT_EQ(ui.npc[9].face, (Face{7, 0, 0}));
  EXPECT_EQ(ui.npc[8].face, (Face{8, 100, 0}));

  tab_select(ui, 14, false);
  EXPECT_TRUE(ui.ying.visible);
  EXPECT_FALSE(ui.zz.visible);
  EXPECT_EQ(ui.npc[14].face, (Face{7, 300, 0}));
  EXPECT_EQ(ui.npc[9].face, (Face{8, 0, 0}));
}

TEST(Tabs, TheSelectedTabIsRepaintedOnlyWhenForced) {
  WindowModel ui;
  tab_select(ui, 13, false);
  ui.npc[13].face = {};   // as if another skin had been painted over it
  tab_select(ui, 13, false);
  EXPECT_EQ(ui.npc[13].face, Face{});
  tab_select(ui, 13, true);
  EXPECT_EQ(ui.npc[13].face, (Face{7, 200, 0}));
  EXPECT_TRUE(ui.tv.visible);
  EXPECT_EQ(ui.cur_tab, 13);
}

TEST(Tabs, SideTabsShowTheirListAndNameWhatTheFooterOffers) {
  struct Case { int tab; Control WindowModel::*page; const char* qk; int column; };
  const Case cases[] = {{7, &WindowModel::Pic4, "∴ 清空列表", 120},
                        {11, &WindowModel::Pic5, "∴ 管理任务", 0},
                        {12, &WindowModel::Pic3, "∴ 管理任务", 60}};
  for (const Case& c : cases) {
    WindowModel ui;
    side_tab_select(ui, c.tab == 12 ? 7 : 12, true);   // start from another tab
    side_tab_select(ui, c.tab, false);
    EXPECT_TRUE((ui.*c.page).visible) << c.tab;
    EXPECT_EQ(ui.Pic3.visible + ui.Pic4.visible + ui.Pic5.visible, 1) << c.tab;
    EXPECT_EQ(ui.qk.caption, c.qk) << c.tab;
    EXPECT_EQ(ui.npc[c.tab].face, (Face{9, c.column, 0})) << c.tab;
    EXPECT_EQ(ui.cur_side_tab, c.tab);
  }
}

TEST(Tabs, ForcingTheCurrentSideTabRepaintsItAndKeepsItsPage) {
  WindowModel ui;
  side_tab_select(ui, 12, true);
  EXPECT_TRUE(ui.Pic3.visible);
  EXPECT_EQ(ui.npc[12].face, (Face{9, 60, 0}));
  ui.npc[12].face = {};
  side_tab_select(ui, 12, false);
  EXPECT_EQ(ui.npc[12].face, Face{});
}

}  // namespace
}  // namespace morvel
