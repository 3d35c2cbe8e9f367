/*
 * Tests the skin switcher, which repaints every control's face under the chosen skin. It keeps the
 * state each face shows, such as tab selection, on-top, maximised, play and mute. The first
 * application at load writes nothing to the config file. Later ones store the skin number under
 * Skin/Num and ask for a settings repaint. The snapshot helper turns every control into one text,
 * so a round trip through the other skin can be compared whole.
 */
#include "parts/shell/skins.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/ini_file.h"
#include "parts/playback/button_faces.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Every control's face, place, visibility and texts, as one text to compare.
std::string snapshot(const WindowModel& ui) {
  // Each control is written as strip:x:y, then left,top,width,height, visibility, caption and
  // tooltip, one line each, followed by the skin number.
  std::ostringstream out;
  const auto put = [&](const Control& c) {
    out << c.face.strip << ':' << c.face.x << ':' << c.face.y << ' ' << c.rect.left << ','
        << c.rect.top << ',' << c.rect.width << ',' << c.rect.height << ' ' << c.visible << ' '
        << c.caption << ' ' << c.tooltip << '\n';
  };
  for (const Control& c : ui.buttons) put(c);
  for (const Control& c : ui.transport_buttons) put(c);
  for (const Control* c : {&ui.logo, &ui.catalog_page, &ui.player_page, &ui.tv_page, &ui.featured_page, &ui.task_list_box, &ui.local_list_box, &ui.episodes_box,
                           &ui.side_panel, &ui.main_view, &ui.side_footer_label, &ui.volume_track, &ui.volume_knob, &ui.volume_level, &ui.foot_bar}) {
    put(*c);
  }
  out << ui.skin;
  return out.str();
}

TEST(Skins, TheFirstApplicationWritesNothingAndLaterOnesStoreTheChoice) {
  ShellFixture f;
  // The config text is read before load so the first application can be shown to leave it
  // unchanged.
  const std::string config = f.h.dir.read("config.dll");
  f.load();
  EXPECT_EQ(f.h.dir.read("config.dll"), config);
  EXPECT_TRUE(f.h.ui.laid_out);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{});

  f.skins.apply_skin(1);
  EXPECT_EQ(ini_read(f.h.config_file, "Skin", "Num", "x"), "1");
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"repaint_settings"});
  // Applying the current skin is not skipped: it logs a second repaint.
  f.skins.apply_skin(1);   // the same skin again is applied and stored again
  EXPECT_EQ(f.h.rec.log.size(), 2u);
  f.skins.apply_skin(0);
  EXPECT_EQ(ini_read(f.h.config_file, "Skin", "Num", "x"), "0");
}

TEST(Skins, SwitchingToTheOtherSkinAndBackGivesTheSameWindow) {
  ShellFixture f;
  f.load();
  f.h.playback.view_mode = kPlayerView;
  // Each press goes through the shell, so the shell state holds the selection and not only the
  // faces.
  for (WindowButton b : {kPlayerTab, kLocalListTab, kOnTopButton, kSidePanelButton}) {
    f.shell.press_window_button(b);   // player tab, local list, on top, no panel
  }
  // Syncing before the snapshot puts every face in its state-driven form, so faces left by the
  // presses do not upset the later comparison.
  f.h.show_state();
  const std::string before = snapshot(f.h.ui);

  f.skins.apply_skin(1);
  const WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.skin, 1);
  // On top, the selected player tab and the selected local list tab keep their selected faces
  // after the switch.
  EXPECT_EQ(ui.buttons[kOnTopButton].face, (Face{6, 48, 0}));   // still on top
  EXPECT_EQ(ui.buttons[kPlayerTab].face, (Face{7, 0, 0}));    // still selected
  EXPECT_EQ(ui.buttons[kLocalListTab].face, (Face{9, 120, 0}));
  EXPECT_TRUE(ui.player_page.visible);
  EXPECT_TRUE(ui.local_list_box.visible);
  EXPECT_FALSE(ui.task_list_box.visible);

  f.skins.apply_skin(0);
  f.h.show_state();
  // Switching back and syncing gives a window identical to the one before, control by control.
  EXPECT_EQ(snapshot(f.h.ui), before);
}

TEST(Skins, ThePlayAndMuteButtonsShowTheirStateUnderTheNewSkin) {
  ShellFixture f;
  f.load();
  for (const bool on : {true, false}) {
    // Playing and muted are set together, on and then off, each under the other skin, so both
    // faces are tested after a switch.
    f.h.playback.playing = f.h.playback.muted = on;
    f.h.show_state();
    f.skins.apply_skin(on ? 1 : 0);
    // Playing shows strip 12 at cell 116 and paused cell 0; muted shows strip 14 at cell 50 and
    // unmuted cell 0.
    EXPECT_EQ(f.h.ui.transport_buttons[kPlayPause].face, (Face{12, on ? 116 : 0, 0})) << on;
    EXPECT_EQ(f.h.ui.transport_buttons[kMute].face, (Face{14, on ? 50 : 0, 0})) << on;
  }
}

TEST(Skins, AMaximisedWindowKeepsTheRestoreGlyph) {
  ShellFixture f;
  f.h.ui.work_width = 1280;
  f.h.ui.work_height = 770;
  f.load();
  f.shell.press_window_button(kMaximiseButton);
  f.skins.apply_skin(1);
  // Strip 5 is the restore face; the skin switch does not put the maximise face back.
  EXPECT_EQ(f.h.ui.buttons[kMaximiseButton].face, (Face{5, 0, 0}));
  EXPECT_EQ(f.h.ui.buttons[kMaximiseButton].tooltip, "还原");
}

// A click leaves no hovered face behind on a button whose face follows no
// state, and no tooltip box: the command may open a dialog or change the view.
TEST(Skins, AClickedFootButtonGoesBackToItsNormalFace) {
  ShellFixture f;
  f.load();
  WindowModel& ui = f.h.ui;
  f.h.playback.view_mode = kPlayerView;
  f.h.playback.playing = true;
  const struct { TransportButton button; Face normal; } resets[] = {
      {kStop, kStopFace}, {kFullScreen, kFullScreenFace}, {kOpenFile, kOpenFace},
      {kPreviousEpisode, kPreviousFace}, {kNextEpisode, kNextFace}};
  for (const auto& r : resets) {
    // Hovering first gives the button a face other than its normal one, which the click must then
    // undo.
    ASSERT_TRUE(f.skins.transport_button_hover(r.button, 5, 5));
    EXPECT_NE(ui.transport_buttons[r.button].face, r.normal) << r.button;
    f.skins.transport_button_clicked(r.button);
    EXPECT_EQ(ui.transport_buttons[r.button].face, r.normal) << r.button;
    EXPECT_FALSE(ui.tip_box.visible) << r.button;
  }
  // Play and mute show their state, set by the sync when it changes.
  ASSERT_TRUE(f.skins.transport_button_hover(kPlayPause, 5, 5));
  const Face hovered = ui.transport_buttons[kPlayPause].face;
  f.skins.transport_button_clicked(kPlayPause);
  // Play keeps the hovered face through the click; its face changes only when the sync sees the
  // playing state change.
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, hovered);
  EXPECT_FALSE(ui.tip_box.visible);
}

TEST(Skins, FootButtonsFollowThePointerOnlyWhileThePlayerIsShown) {
  ShellFixture f;
  f.load();
  WindowModel& ui = f.h.ui;
  const Face play = ui.transport_buttons[kPlayPause].face;
  // Without the player shown, hovering the play button at index 0 returns false and changes
  // nothing.
  EXPECT_FALSE(f.skins.transport_button_hover(0, 5, 5));
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, play);
  EXPECT_FALSE(ui.tip_box.visible);

  // Opening a file works without a player: its hover face and tooltip show.
  EXPECT_TRUE(f.skins.transport_button_hover(4, 5, 5));
  EXPECT_EQ(ui.transport_buttons[kOpenFile].face, (Face{17, 25, 0}));
  EXPECT_TRUE(ui.tip_box.visible);
  EXPECT_EQ(ui.tip_label.caption, "打开文件");
  // The tooltip box sits 64 px above the inner bottom of the window.
  EXPECT_EQ(ui.tip_box.rect.top, ui.inner_height() - 64);
  // Coordinates of -1 mean the pointer has left: the button goes back to strip 16 and the box
  // hides.
  EXPECT_FALSE(f.skins.transport_button_hover(4, -1, -1));
  EXPECT_EQ(ui.transport_buttons[kOpenFile].face, (Face{16, 25, 0}));
  EXPECT_FALSE(ui.tip_box.visible);

  f.h.playback.view_mode = kPlayerView;
  f.h.playback.playing = true;
  EXPECT_TRUE(f.skins.transport_button_hover(0, 5, 5));
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, (Face{12, 174, 0}));
  f.h.playback.muted = true;
  // At x 30 the pointer is outside the 25 px mute button, so the button shows its plain muted
  // face, strip 14 at cell 50.
  f.skins.transport_button_hover(2, 30, 5);   // beyond its 25 px
  EXPECT_EQ(ui.transport_buttons[kMute].face, (Face{14, 50, 0}));
}

}  // namespace
}  // namespace morvel
