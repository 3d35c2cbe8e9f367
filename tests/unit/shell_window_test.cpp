#include "shell/window_shell.h"

#include <gtest/gtest.h>

#include "shell/status_strip.h"

#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct WindowFixture : ShellFixture {
  WindowFixture() {
    h.ui.work_width = 1280;
    h.ui.work_height = 770;
    h.ui.screen_width = 1920;
    h.ui.screen_height = 1080;
    load();
  }
};

TEST(WindowShell, AClickAfterAnotherButtonsPressDoesNothingOnce) {
  WindowFixture f;
  f.shell.npc_mouse_down(3);
  f.shell.npc_Click(4);
  EXPECT_EQ(f.h.ui.npc[4].tooltip, "置顶");
  EXPECT_FALSE(f.h.ui.topmost);
  f.shell.npc_Click(4);
  EXPECT_EQ(f.h.ui.npc[4].tooltip, "取消置顶");
  EXPECT_TRUE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.npc[4].face, (Face{6, 48, 0}));
  f.shell.npc_Click(4);
  EXPECT_FALSE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.npc[4].face, (Face{6, 0, 0}));
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"topmost 1", "topmost 0"}));
}

TEST(WindowShell, TogglingASidePanelTwiceBringsItBack) {
  WindowFixture f;
  f.shell.npc_Click(6);
  EXPECT_EQ(f.h.ui.npc[6].tooltip, "显示侧栏");
  EXPECT_FALSE(f.h.ui.l2.visible);
  EXPECT_EQ(f.h.ui.L1.rect.width, f.h.ui.zz.rect.width);
  EXPECT_EQ(f.h.ui.qvod.rect.width, f.h.ui.zz.rect.width);
  f.shell.npc_Click(6);
  EXPECT_EQ(f.h.ui.npc[6].tooltip, "关闭侧栏");
  EXPECT_TRUE(f.h.ui.l2.visible);
  EXPECT_EQ(f.h.ui.L1.rect.width, f.h.ui.zz.rect.width - 202);

  f.shell.npc_Click(15);
  EXPECT_FALSE(f.h.ui.tvright.visible);
  EXPECT_EQ(f.h.ui.tvleft.rect.width, f.h.ui.tv.rect.width);
}

TEST(WindowShell, MaximisingFillsTheWorkAreaAndRestoringGoesBack) {
  WindowFixture f;
  f.h.ui.left_px = 100;
  f.h.ui.top_px = 50;
  f.shell.npc_Click(1);
  WindowModel& ui = f.h.ui;
  EXPECT_TRUE(ui.maximized);
  EXPECT_EQ(ui.width_twips, 1280 * 15);
  EXPECT_EQ(ui.height_twips, 770 * 15);
  EXPECT_EQ(ui.left_px, 0);
  EXPECT_EQ(ui.npc[1].tooltip, "还原");
  EXPECT_EQ(ui.npc[1].face, (Face{5, 0, 0}));
  EXPECT_EQ(ui.bo_but[6].rect.left, 1280 - 47);
  f.shell.npc_Click(1);
  EXPECT_FALSE(ui.maximized);
  EXPECT_EQ(ui.width_twips, 14850);
  EXPECT_EQ(ui.left_px, 100);
  EXPECT_EQ(ui.top_px, 50);
  EXPECT_EQ(ui.npc[1].tooltip, "最大化");
  EXPECT_EQ(ui.npc[1].face, (Face{1, 96, 0}));

  // The desktop maximising the window shows the restore glyph too.
  f.shell.window_state(true, false);
  EXPECT_EQ(ui.npc[1].tooltip, "还原");
  f.shell.npc_Click(0);
  EXPECT_TRUE(ui.minimized);
}

TEST(WindowShell, TheMenuButtonPopsTheMainMenuUnderItself) {
  WindowFixture f;
  f.shell.npc_Click(5);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"popup r_m at 867,24"});
}

TEST(WindowShell, TitleButtonsShowTheirHoverFaceAndTooltipBox) {
  WindowFixture f;
  WindowModel& ui = f.h.ui;
  EXPECT_TRUE(f.shell.npc_mouse_move(2, 5, 5));
  EXPECT_EQ(ui.npc[2].face, (Face{2, 120, 0}));
  EXPECT_TRUE(ui.P1.visible);
  EXPECT_EQ(ui.bo_tip.caption, "关闭");
  EXPECT_EQ(ui.P1.rect, (Rect{958 - 5, 4 + 24 + 3, 4 * kStripColumnPx + 5, 12 + 5}));
  EXPECT_FALSE(f.shell.npc_mouse_move(2, -1, -1));
  EXPECT_EQ(ui.npc[2].face, (Face{1, 120, 0}));
  EXPECT_FALSE(ui.P1.visible);
  // Tabs keep their face.
  EXPECT_FALSE(f.shell.npc_mouse_move(9, 5, 5));
  EXPECT_EQ(ui.npc[9].face, (Face{8, 0, 0}));
}

TEST(WindowShell, CompactModeNeedsSomethingShown) {
  WindowFixture f;
  f.shell.npc_Click(3);
  EXPECT_EQ(f.h.ui.compact_kind, 0);
  EXPECT_EQ(f.h.ui.width_twips, 14850);
  EXPECT_TRUE(f.h.ui.npc[3].visible);
}

TEST(WindowShell, CompactPlayerHidesTheFrameAndComesBackAtTheSavedSize) {
  WindowFixture f;
  f.h.playback.view_mode = 2;
  f.h.config("h_w", "16500");
  f.h.config("h_h", "10500");
  f.shell.npc_Click(3);
  WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.cur_tab, 9);
  EXPECT_EQ(ui.compact_kind, 1);
  EXPECT_EQ(ui.width_twips, 5900);
  EXPECT_EQ(ui.zz.rect, (Rect{2, 20, 389, 297}));
  for (const Control& b : ui.npc) EXPECT_FALSE(b.visible);
  EXPECT_TRUE(ui.jbi.visible);
  EXPECT_TRUE(ui.ni_bo1.visible);
  EXPECT_FALSE(ui.bo_foot.visible || ui.l2.visible || ui.ggx.visible || ui.Imi.visible);
  EXPECT_EQ(f.h.menus.item("q_jing").caption, "退出精简");

  f.shell.jbi_Click();
  EXPECT_EQ(ui.compact_kind, 0);
  EXPECT_EQ(ui.width_twips, 16500);
  EXPECT_EQ(ui.height_twips, 10500);
  EXPECT_EQ(ui.left_px, (1920 - 1100) / 2);
  EXPECT_EQ(ui.top_px, (1080 - 700) / 2);
  for (const Control& b : ui.npc) EXPECT_TRUE(b.visible);
  EXPECT_TRUE(ui.bo_foot.visible && ui.l2.visible && ui.ggx.visible && ui.bo_name.visible);
  EXPECT_FALSE(ui.jbi.visible || ui.ni_bo1.visible);
  EXPECT_EQ(ui.ni_name.caption, "Morvel 1.0");
  EXPECT_EQ(f.h.menus.item("q_jing").caption, "精简模式");
  EXPECT_EQ(ui.zz.rect.top, 39);
}

TEST(WindowShell, CompactTvKeepsAClosedChannelListClosed) {
  WindowFixture f;
  f.h.playback.view_mode = 3;
  f.shell.npc_Click(15);   // channel list closed
  f.shell.npc_Click(3);
  WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.cur_tab, 13);
  EXPECT_EQ(ui.compact_kind, 2);
  EXPECT_FALSE(ui.gtv.visible || ui.tvright.visible);
  EXPECT_EQ(f.h.menus.item("q_jing").caption, "精简模式");

  // Nothing saved: the smallest normal window, centred.
  f.shell.jbi_Click();
  EXPECT_EQ(ui.width_twips, 13500);
  EXPECT_EQ(ui.height_twips, 7000);
  EXPECT_EQ(ui.left_px, (1920 - 900) / 2);
  EXPECT_EQ(ui.top_px, (1080 - 466) / 2);
  EXPECT_TRUE(ui.gtv.visible);
  EXPECT_FALSE(ui.tvright.visible);
}

TEST(WindowShell, EnteringCompactModeRestoresAMaximisedWindowFirst) {
  WindowFixture f;
  f.h.playback.view_mode = 1;
  f.shell.npc_Click(1);
  f.shell.npc_Click(3);
  EXPECT_FALSE(f.h.ui.maximized);
  EXPECT_EQ(f.h.ui.width_twips, 5900);
  EXPECT_EQ(f.h.ui.height_twips, 4800);
}

}  // namespace
}  // namespace morvel
