#include "shell/skins.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/ini_file.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Every control's face, place, visibility and texts, as one text to compare.
std::string snapshot(const WindowModel& ui) {
  std::ostringstream out;
  const auto put = [&](const Control& c) {
    out << c.face.strip << ':' << c.face.x << ':' << c.face.y << ' ' << c.rect.left << ','
        << c.rect.top << ',' << c.rect.width << ',' << c.rect.height << ' ' << c.visible << ' '
        << c.caption << ' ' << c.tooltip << '\n';
  };
  for (const Control& c : ui.npc) put(c);
  for (const Control& c : ui.bo_but) put(c);
  for (const Control* c : {&ui.Imi, &ui.zzp, &ui.zz, &ui.tv, &ui.ying, &ui.Pic3, &ui.Pic4, &ui.Pic5,
                           &ui.l2, &ui.L1, &ui.qk, &ui.yin, &ui.bo_v, &ui.bo_y, &ui.bo_foot}) {
    put(*c);
  }
  out << ui.cur_tab << ' ' << ui.cur_side_tab << ' ' << ui.skin;
  return out.str();
}

TEST(Skins, TheFirstApplicationWritesNothingAndLaterOnesStoreTheChoice) {
  ShellFixture f;
  const std::string config = f.h.dir.read("config.dll");
  f.load();
  EXPECT_EQ(f.h.dir.read("config.dll"), config);
  EXPECT_TRUE(f.h.ui.laid_out);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{});

  f.skins.p_p(1);
  EXPECT_EQ(ini_read(f.h.parts.config_file, "Skin", "Num", "x"), "1");
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"repaint_settings"});
  f.skins.p_p(1);   // the same skin again is applied and stored again
  EXPECT_EQ(f.h.rec.log.size(), 2u);
  f.skins.p_p(0);
  EXPECT_EQ(ini_read(f.h.parts.config_file, "Skin", "Num", "x"), "0");
}

TEST(Skins, SwitchingToTheOtherSkinAndBackGivesTheSameWindow) {
  ShellFixture f;
  f.load();
  f.h.playback.view_mode = 2;
  for (int i : {9, 7, 4, 6}) f.shell.npc_Click(i);   // player tab, local list, on top, no panel
  const std::string before = snapshot(f.h.ui);

  f.skins.p_p(1);
  const WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.skin, 1);
  EXPECT_EQ(ui.npc[4].face, (Face{6, 48, 0}));   // still on top
  EXPECT_EQ(ui.npc[9].face, (Face{7, 0, 0}));    // still selected
  EXPECT_EQ(ui.npc[7].face, (Face{9, 120, 0}));
  EXPECT_TRUE(ui.zz.visible);
  EXPECT_TRUE(ui.Pic4.visible);
  EXPECT_FALSE(ui.Pic3.visible);

  f.skins.p_p(0);
  EXPECT_EQ(snapshot(f.h.ui), before);
}

TEST(Skins, AMaximisedWindowKeepsTheRestoreGlyph) {
  ShellFixture f;
  f.h.ui.work_width = 1280;
  f.h.ui.work_height = 770;
  f.load();
  f.shell.npc_Click(1);
  f.skins.p_p(1);
  EXPECT_EQ(f.h.ui.npc[1].face, (Face{5, 0, 0}));
  EXPECT_EQ(f.h.ui.npc[1].tooltip, "还原");
}

TEST(Skins, FootButtonsFollowThePointerOnlyWhileThePlayerIsShown) {
  ShellFixture f;
  f.load();
  WindowModel& ui = f.h.ui;
  const Face play = ui.bo_but[0].face;
  EXPECT_FALSE(f.skins.bo_but_mouse_move(0, 5, 5));
  EXPECT_EQ(ui.bo_but[0].face, play);
  EXPECT_FALSE(ui.P1.visible);

  // Opening a file works without a player: its hover face and tooltip show.
  EXPECT_TRUE(f.skins.bo_but_mouse_move(4, 5, 5));
  EXPECT_EQ(ui.bo_but[4].face, (Face{17, 25, 0}));
  EXPECT_TRUE(ui.P1.visible);
  EXPECT_EQ(ui.bo_tip.caption, "打开文件");
  EXPECT_EQ(ui.P1.rect.top, ui.inner_height() - 64);
  EXPECT_FALSE(f.skins.bo_but_mouse_move(4, -1, -1));
  EXPECT_EQ(ui.bo_but[4].face, (Face{16, 25, 0}));
  EXPECT_FALSE(ui.P1.visible);

  f.h.playback.view_mode = 2;
  ui.bo_but[0].tooltip = "暂停";
  EXPECT_TRUE(f.skins.bo_but_mouse_move(0, 5, 5));
  EXPECT_EQ(ui.bo_but[0].face, (Face{12, 174, 0}));
  ui.bo_but[2].tooltip = "取消静音";
  f.skins.bo_but_mouse_move(2, 30, 5);   // beyond its 25 px
  EXPECT_EQ(ui.bo_but[2].face, (Face{14, 50, 0}));
}

}  // namespace
}  // namespace morvel
