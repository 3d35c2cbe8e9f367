/*
 * Exercises the layout functions form_resize and layout_player_block on fresh WindowModel and
 * ShellState values, whose defaults describe a 990 x 655 px window. Also covers the text helpers
 * show_now_playing, show_foot_tip and hide_tip, and StateView::show. form_resize takes the volume
 * as its third argument and places the controls from the window size and compact mode.
 * StateView::show copies playback and shell state into captions, tooltips and menu checks without
 * running form_resize. Expected rectangles are worked out from the window size.
 */
#include "parts/shell/layout.h"

#include <gtest/gtest.h>

#include "parts/shell/state_view.h"
#include "parts/shell/menu_model.h"
#include "parts/shell/status_strip.h"
#include "parts/shell/tooltip_box.h"
#include "tests/fakes/shown_text.h"
#include "contracts/playback_state.h"

namespace morvel {
namespace {

TEST(Layout, TheWindowKeepsItsMinimumSizeExceptWhenMaximisedOrMinimised) {
  struct Case {
    int width, height;
    bool maximized, minimized;
    CompactMode compact;
    int want_width, want_height;
  };
  // Outside compact mode the minimum is 900 x 466, and each side is clamped on its own: 1066 x 465
  // gains only one pixel of height. Both compact modes use 273 x 200. Maximised and minimised
  // windows keep their size.
  const Case cases[] = {
      {800, 400, false, false, CompactMode::Off, 900, 466},
      {800, 400, true, false, CompactMode::Off, 800, 400},
      {800, 400, false, true, CompactMode::Off, 800, 400},
      {1066, 465, false, false, CompactMode::Off, 1066, 466},
      {1066, 600, false, false, CompactMode::Off, 1066, 600},
      {200, 133, false, false, CompactMode::Player, 273, 200},
      {200, 133, false, false, CompactMode::Tv, 273, 200},
      {393, 320, false, false, CompactMode::Player, 393, 320},
  };
  for (const Case& c : cases) {
    WindowModel ui;
    ShellState shell;
    ui.width_px = c.width;
    ui.height_px = c.height;
    ui.maximized = c.maximized;
    ui.minimized = c.minimized;
    shell.compact = c.compact;
    // 50 is the volume; it has no part in the sizes checked here.
    form_resize(ui, shell, 50);
    EXPECT_EQ(ui.width_px, c.want_width) << c.width << "x" << c.height;
    EXPECT_EQ(ui.height_px, c.want_height) << c.width << "x" << c.height;
  }
}

TEST(Layout, NothingIsPlacedWhileMinimised) {
  WindowModel ui;
  ShellState shell;
  ui.minimized = true;
  // The rectangles are captured before both layout calls and must be unchanged after them.
  const Rect foot = ui.foot_bar.rect;
  const Rect knob = ui.volume_knob.rect;
  form_resize(ui, shell, 100);
  layout_player_block(ui, shell, 100);
  EXPECT_EQ(ui.foot_bar.rect, foot);
  EXPECT_EQ(ui.volume_knob.rect, knob);
}

TEST(Layout, TheSidePanelSplitsThePlayerPageOrLeavesItToTheView) {
  for (const bool shown : {true, false}) {
    WindowModel ui;   // 990 x 655 px: the page zz is 986 x 570
    ShellState shell;
    // Both panels share the flag, so one pass checks the player page and the TV page.
    shell.side_panel_shown = shell.tv_panel_shown = shown;
    form_resize(ui, shell, 0);
    ASSERT_EQ(ui.player_page.rect, (Rect{2, 39, 986, 570}));
    // The side panel sits at 986 - 202 = 784 whether or not it is shown; only the view beside it
    // changes width.
    EXPECT_EQ(ui.side_panel.rect, (Rect{784, 0, 202, 570}));
    EXPECT_EQ(ui.main_view.rect.width, shown ? 784 : 986) << shown;
    // The 3 px splitter sits at the panel's left edge when the panel is shown, otherwise at 986 -
    // 4 = 982. Its face moves from x 0 to x 3.
    EXPECT_EQ(ui.buttons[kSidePanelButton].rect, (Rect{shown ? 784 : 982, 263, 3, 40})) << shown;
    EXPECT_EQ(ui.buttons[kSidePanelButton].face.x, shown ? 0 : 3);
    EXPECT_EQ(ui.web_view_box.rect.width, ui.main_view.rect.width);
    // The TV page follows the same rule with its own splitter.
    EXPECT_EQ(ui.tv_player_box.rect.width, shown ? 784 : 986) << shown;
    EXPECT_EQ(ui.buttons[kTvPanelButton].rect.left, shown ? 784 : 982);
  }
}

TEST(Layout, TheSideToolButtonStays47PixelsFromTheWindowsRightEdge) {
  for (const int width : {900, 990, 1333, 1920}) {
    WindowModel ui;
    ShellState shell;
    ui.width_px = width;
    form_resize(ui, shell, 0);
    // The transport buttons are 26 px apart, counted from the right edge: width minus 47, 73 and
    // 99.
    EXPECT_EQ(ui.transport_buttons[kSidePanel].rect.left, width - 47) << width;
    EXPECT_EQ(ui.transport_buttons[kFullScreen].rect.left, width - 73);
    EXPECT_EQ(ui.transport_buttons[kOpenFile].rect.left, width - 99);
    // The foot bar starts 46 px above the default height of 655, with a 2 px margin on each side.
    EXPECT_EQ(ui.foot_bar.rect, (Rect{2, 655 - 46, width - 4, 43}));
  }
}

TEST(Layout, TheVolumeKnobFollowsThePlayersVolume) {
  struct Case { int volume, knob_left; };
  // The track is 80 px, the knob 10 px.
  for (const Case c : {Case{0, 0}, Case{50, 35}, Case{100, 70}, Case{130, 70}}) {
    WindowModel ui;
    ShellState shell;
    // The knob's left edge is volume x 70 / 100, with the volume clamped at 100: 50 gives 35 and
    // 130 gives 70. The level bar is as wide as the knob's left edge.
    form_resize(ui, shell, c.volume);
    EXPECT_EQ(ui.volume_knob.rect.left, c.knob_left) << c.volume;
    EXPECT_EQ(ui.volume_level.rect, (Rect{0, 11, c.knob_left, 2})) << c.volume;
  }
  WindowModel ui;
  ShellState shell;
  form_resize(ui, shell, 100);
  // At full volume the knob's right edge meets the end of the track: 70 + 10 = 80.
  EXPECT_EQ(ui.volume_knob.rect.left + ui.volume_knob.rect.width, ui.volume_track.rect.width);
}

// A list pane keeps a margin on its left instead: its rows would touch the
// panel's edge.
TEST(Layout, EveryPaneReachesTwoPixelsBeyondItsContainer) {
  WindowModel ui;
  ShellState shell;
  form_resize(ui, shell, 0);
  struct Case { int pane; const Control* container; bool list; };
  const Case cases[] = {{1, &ui.catalog_box, false},     {2, &ui.web_view_box, false},
                        {3, &ui.task_list_box, true},    {4, &ui.local_list_box, true},
                        {5, &ui.episodes_box, true},     {7, &ui.pause_ad_box, false},
                        {8, &ui.player_ad_box, false},   {9, &ui.featured_page, false},
                        {10, &ui.tv_player_box, false},  {11, &ui.tv_channels_box, true}};
  for (const Case& c : cases) {
    const Rect& r = c.container->rect;
    // List panes start at kListMargin; the others reach 2 px past the left. Every pane reaches 2
    // px past the top, right and bottom: width r.width + 2 - left, height r.height + 4.
    const int left = c.list ? kListMargin : -2;
    EXPECT_EQ(ui.pane_rects[c.pane], (Rect{left, -2, r.width + 2 - left, r.height + 4}))
        << "pane " << c.pane;
    // A container of zero width would make the rectangle check say nothing.
    EXPECT_GT(r.width, 0) << "pane " << c.pane;
  }
}

TEST(Layout, TheTitleButtonsAndTabsSitInTheirRow) {
  WindowModel ui;
  ShellState shell;
  form_resize(ui, shell, 0);
  // The title buttons run right to left from 990 - 32 = 958, 24 px apart, with a 28 px step before
  // the menu button.
  EXPECT_EQ(ui.buttons[kCloseButton].rect, (Rect{958, 4, 24, 24}));
  EXPECT_EQ(ui.buttons[kMaximiseButton].rect.left, 934);
  EXPECT_EQ(ui.buttons[kMinimiseButton].rect.left, 910);
  EXPECT_EQ(ui.buttons[kMenuButton].rect.left, 882);
  EXPECT_EQ(ui.buttons[kCompactButton].rect.left, 858);
  EXPECT_EQ(ui.buttons[kOnTopButton].rect.left, 834);
  // Tabs are 100 x 37.
  EXPECT_EQ(ui.buttons[kCatalogTab].rect, (Rect{200, 0, 100, 37}));
  EXPECT_EQ(ui.buttons[kFeaturedTab].rect, (Rect{500, 0, 100, 37}));
  EXPECT_EQ(ui.loading_picture.rect, (Rect{403, 240, 180, 50}));
  EXPECT_EQ(ui.side_footer_label.rect.left, 122);
  EXPECT_EQ(ui.task_list_box.rect, (Rect{0, 28, 202, 522}));
}

TEST(Layout, ThePlayerBlockStacksVideoStatusStripAndSeekBar) {
  WindowModel ui;
  ShellState shell;
  form_resize(ui, shell, 0);
  const int height = ui.web_view_box.rect.height;   // 570
  // From the bottom up: the 7 px seek track, then the 22 px status strip, then the video filling
  // the remaining 570 - 29 = 541 px.
  EXPECT_EQ(ui.seek_track.rect, (Rect{0, height - 7, 784, 7}));
  EXPECT_EQ(ui.status_strip.rect, (Rect{0, height - 29, 784, 22}));
  EXPECT_EQ(ui.video.rect, (Rect{0, 0, 784, height - 29}));
  // The 90 px time label ends 13 px before the strip's right end: 784 - 90 - 13 = 681.
  EXPECT_EQ(ui.time_label.rect.left, 784 - 90 - 13);
  EXPECT_EQ(ui.pause_ad_box.rect, (Rect{167, 140, 450, 260}));
  EXPECT_EQ(ui.player_ad_box.rect.top, ui.pause_picture.rect.top + 80 + 30);
}

TEST(Layout, ALongNowPlayingNameIsCutToTheStripBetweenStatusAndTime) {
  WindowModel ui;
  ShellState shell;
  form_resize(ui, shell, 0);
  std::string episode;
  for (int i = 0; i < 40; ++i) episode += "很长的集名";   // 400 columns from a server
  show_now_playing(ui, "标题-" + episode);
  const auto right = [](const Control& c) { return c.rect.left + c.rect.width; };
  // At each width the name is re-fitted by form_resize alone, so show_now_playing must keep the
  // full text.
  for (int width : {ui.width_px, 900, 2000}) {
    ui.width_px = width;
    form_resize(ui, shell, 0);
    SCOPED_TRACE(width);
    EXPECT_TRUE(shown(ui.now_playing_label.caption).starts_with("标题-很长的集名"));
    EXPECT_TRUE(shown(ui.now_playing_label.caption).ends_with("…"));
    EXPECT_EQ(ui.now_playing_label.rect.width, text_width(shown(ui.now_playing_label.caption)));
    // The label is clipped to its text width and centred in the strip.
    EXPECT_EQ(ui.now_playing_label.rect.left, (ui.status_strip.sw() - ui.now_playing_label.rect.width) / 2);
    // Clear of the widest status line and time label on either side.
    EXPECT_GE(ui.now_playing_label.rect.left, ui.status_label.rect.left + text_width("正在缓冲 (65535Kbps/S)"));
    EXPECT_LE(right(ui.now_playing_label), ui.status_strip.sw() - 13 - text_width("99:59:59 / 99:59:59"));
    EXPECT_LE(right(ui.now_playing_label), ui.time_label.rect.left);
  }
  // A name with a line break (a file may be named so) stays on one line.
  show_now_playing(ui, "第一行\n第二行.mp4");
  EXPECT_EQ(ui.now_playing_label.caption, "第一行 第二行.mp4");
  // A name that fits is shown whole; the whole text stays for a wider strip.
  show_now_playing(ui, "标题-第4集");
  EXPECT_EQ(ui.now_playing_label.caption, "标题-第4集");
  // now_playing keeps the whole name for later re-fitting.
  EXPECT_EQ(ui.now_playing, "标题-第4集");
}

TEST(Layout, CompactPlayerShowsTheTitleBesideTheCloseGlyph) {
  WindowModel ui;
  ShellState shell;
  shell.compact = CompactMode::Player;
  ui.width_px = 393;
  ui.height_px = 320;
  show_now_playing(ui, "短片.mkv");
  form_resize(ui, shell, 0);
  // The close glyph is 16 px wide and sits 10 px from the window's right edge.
  EXPECT_EQ(ui.compact_close.rect.left, 393 - 16 - 10);
  // The page keeps 2 px at each side and 3 px at the bottom under a 20 px title row: 393 - 4 = 389
  // and 320 - 23 = 297.
  EXPECT_EQ(ui.player_page.rect, (Rect{2, 20, 389, 297}));
  EXPECT_EQ(ui.web_view_box.rect, (Rect{0, 0, 389, 297}));
  EXPECT_EQ(ui.title_label.caption, "短片.mkv");
  EXPECT_EQ(ui.compact_title.caption, "短片.mkv");
  EXPECT_EQ(ui.compact_title.rect, (Rect{13, 5, 8 * kStripColumnPx, 12}));  // 8 columns

  // A title wider than the room left of the glyph wraps within that room.
  show_now_playing(ui, std::string(60, 'x'));   // 360 px
  form_resize(ui, shell, 0);
  // 360 px exceed the 367 - 50 = 317 px left before the glyph, so the title takes that width and
  // two 12 px lines.
  EXPECT_EQ(ui.compact_title.rect, (Rect{13, 5, 367 - 50, 24}));
}

// The next episode follows (at the end, from the desktop's Next) while the
// compact player shows: its title follows the item, with no new layout.
TEST(Layout, TheCompactPlayersTitleFollowsTheItem) {
  WindowModel ui;
  MenuModel menus;
  ShellState shell;
  PlaybackState playback;
  StateView view;
  shell.compact = CompactMode::Player;
  ui.width_px = 393;
  ui.height_px = 320;
  playback.now_playing.start("测试剧集-第3集");
  view.show(ui, menus, shell, playback);
  form_resize(ui, shell, 0);
  EXPECT_EQ(ui.compact_title.caption, "测试剧集-第3集");
  // StateView::show alone updates both titles; no form_resize runs after the item changes.
  playback.now_playing.start("测试剧集-第4集");
  view.show(ui, menus, shell, playback);
  EXPECT_EQ(ui.compact_title.caption, "测试剧集-第4集");
  EXPECT_EQ(ui.title_label.caption, "测试剧集-第4集");
}

// The pointer rests on the play button while the film given at start-up
// begins: the tip box says what a click does now.
TEST(Layout, TheTipBoxOfTheButtonUnderThePointerFollowsItsTooltip) {
  WindowModel ui;
  MenuModel menus;
  ShellState shell;
  PlaybackState playback;
  StateView view;
  form_resize(ui, shell, 0);
  view.show(ui, menus, shell, playback);
  const std::string play = shown(ui.transport_buttons[kPlayPause].tooltip);
  show_foot_tip(ui, ui.transport_buttons[kPlayPause]);
  // With tip_transport set, StateView::show keeps tip_label in step with that button's tooltip.
  ui.tip_transport = kPlayPause;
  EXPECT_EQ(ui.tip_label.caption, play);
  playback.playing = true;
  view.show(ui, menus, shell, playback);
  EXPECT_NE(ui.transport_buttons[kPlayPause].tooltip, play);
  EXPECT_EQ(ui.tip_label.caption, ui.transport_buttons[kPlayPause].tooltip);
  EXPECT_TRUE(ui.tip_box.visible);
  // After hide_tip, later refreshes do not show the box again.
  hide_tip(ui);
  playback.playing = false;
  view.show(ui, menus, shell, playback);
  EXPECT_FALSE(ui.tip_box.visible) << "a hidden tip stays hidden";
}

TEST(Layout, TheSkinSubmenuMarksTheSkinShown) {
  WindowModel ui;
  MenuModel menus;
  ShellState shell;
  PlaybackState playback;
  StateView view;
  for (const int skin : {0, 1, 0}) {
    ui.skin = skin;
    view.show(ui, menus, shell, playback);
    // Exactly one of the two skin items is checked, following ui.skin back and forth.
    EXPECT_EQ(menus.item("skin_black").checked, skin == 0);
    EXPECT_EQ(menus.item("skin_blue").checked, skin == 1);
  }
}

TEST(Layout, CompactTvFillsTheWindowWithTheTvPlayer) {
  WindowModel ui;
  ShellState shell;
  shell.compact = CompactMode::Tv;
  ui.width_px = 393;
  ui.height_px = 320;
  const Rect foot = ui.foot_bar.rect;
  form_resize(ui, shell, 0);
  EXPECT_EQ(ui.tv_page.rect, (Rect{2, 20, 389, 297}));
  // The TV player pane reaches 2 px past the page on every side: 389 + 4 and 297 + 4.
  EXPECT_EQ(ui.pane_rects[kTvPlayerPane], (Rect{-2, -2, 393, 301}));
  EXPECT_EQ(ui.foot_bar.rect, foot);   // hidden in compact mode, not placed
}

}  // namespace
}  // namespace morvel
