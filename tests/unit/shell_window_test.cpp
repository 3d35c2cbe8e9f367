/*
 * Tests the window shell: title and side buttons, the on-top toggle, side and TV panels, maximise
 * and minimise, compact modes and the hooks it calls. The fixture gives a 1280 by 770 work area on
 * a 1920 by 1080 screen, and the loaded window starts 990 px wide. Button presses change the shell
 * state and the window model. show_state syncs faces and tooltips from that state, so several
 * tests call it before reading them. A press on another button arms a guard that swallows the next
 * click.
 */
#include "parts/shell/window_shell.h"

#include <gtest/gtest.h>

#include "parts/shell/status_strip.h"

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
  // The press on button 3 arms the guard that swallows the next click.
  f.shell.window_button_down(3);
  f.shell.press_window_button(kOnTopButton);
  f.h.show_state();
  // The swallowed click leaves the window off top.
  EXPECT_EQ(f.h.ui.buttons[kOnTopButton].tooltip, "置顶");
  EXPECT_FALSE(f.h.ui.topmost);
  f.shell.press_window_button(kOnTopButton);
  f.h.show_state();
  EXPECT_EQ(f.h.ui.buttons[kOnTopButton].tooltip, "取消置顶");
  EXPECT_TRUE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.buttons[kOnTopButton].face, (Face{6, 48, 0}));
  f.shell.press_window_button(kOnTopButton);
  f.h.show_state();
  EXPECT_FALSE(f.h.ui.topmost);
  EXPECT_EQ(f.h.ui.buttons[kOnTopButton].face, (Face{6, 0, 0}));
  // Only the two real toggles reach the topmost hook; the swallowed click logs nothing.
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"topmost 1", "topmost 0"}));
}

TEST(WindowShell, AnotherPartTakesTheWindowOffTopEvenWithAClickPending) {
  WindowFixture f;
  f.shell.press_window_button(kOnTopButton);
  f.shell.window_button_down(3);   // a right press: the next click is swallowed
  // set_on_top bypasses the click guard and clears both on_top and kept_above.
  f.shell.set_on_top(false);       // opening a folder: not a click
  EXPECT_FALSE(f.h.shell_state.on_top);
  EXPECT_FALSE(f.h.shell_state.kept_above);
  // The guard is still armed, so this click is swallowed even though set_on_top changed the window
  // in between.
  f.shell.press_window_button(kOnTopButton);   // the click the press spoils
  EXPECT_FALSE(f.h.shell_state.on_top);
  f.shell.press_window_button(kOnTopButton);
  EXPECT_TRUE(f.h.shell_state.on_top);
}

TEST(WindowShell, TogglingASidePanelTwiceBringsItBack) {
  WindowFixture f;
  f.shell.press_window_button(kSidePanelButton);
  f.h.show_state();
  EXPECT_EQ(f.h.ui.buttons[kSidePanelButton].tooltip, "显示侧栏");
  EXPECT_FALSE(f.h.ui.side_panel.visible);
  // With the side panel hidden, the main view and the player block take the full page width.
  EXPECT_EQ(f.h.ui.main_view.rect.width, f.h.ui.player_page.rect.width);
  EXPECT_EQ(f.h.ui.player_block.rect.width, f.h.ui.player_page.rect.width);
  f.shell.press_window_button(kSidePanelButton);
  f.h.show_state();
  EXPECT_EQ(f.h.ui.buttons[kSidePanelButton].tooltip, "关闭侧栏");
  EXPECT_TRUE(f.h.ui.side_panel.visible);
  // When shown, the side panel takes 202 px of the page width.
  EXPECT_EQ(f.h.ui.main_view.rect.width, f.h.ui.player_page.rect.width - 202);

  f.shell.press_window_button(kTvPanelButton);
  EXPECT_FALSE(f.h.ui.tv_channels_box.visible);
  // Closing the TV channel list lets the TV player take the whole TV page.
  EXPECT_EQ(f.h.ui.tv_player_box.rect.width, f.h.ui.tv_page.rect.width);
}

TEST(WindowShell, MaximisingFillsTheWorkAreaAndRestoringGoesBack) {
  WindowFixture f;
  f.h.ui.left_px = 100;
  f.h.ui.top_px = 50;
  f.shell.press_window_button(kMaximiseButton);
  WindowModel& ui = f.h.ui;
  EXPECT_TRUE(ui.maximized);
  // The maximised size is the work area, 1280 by 770, at left 0.
  EXPECT_EQ(ui.width_px, 1280);
  EXPECT_EQ(ui.height_px, 770);
  EXPECT_EQ(ui.left_px, 0);
  EXPECT_EQ(ui.buttons[kMaximiseButton].tooltip, "还原");
  EXPECT_EQ(ui.buttons[kMaximiseButton].face, (Face{5, 0, 0}));
  // The side panel transport button is laid out 47 px from the right edge of the new width.
  EXPECT_EQ(ui.transport_buttons[kSidePanel].rect.left, 1280 - 47);
  f.shell.press_window_button(kMaximiseButton);
  EXPECT_FALSE(ui.maximized);
  // Restoring puts back the 990 px width and the 100, 50 position held before maximising.
  EXPECT_EQ(ui.width_px, 990);
  EXPECT_EQ(ui.left_px, 100);
  EXPECT_EQ(ui.top_px, 50);
  EXPECT_EQ(ui.buttons[kMaximiseButton].tooltip, "最大化");
  // Strip 1 at cell 96 is the maximise face; strip 5 at cell 0 is the restore face.
  EXPECT_EQ(ui.buttons[kMaximiseButton].face, (Face{1, 96, 0}));

  // The desktop maximising the window shows the restore glyph too.
  f.shell.window_state(true, false);
  EXPECT_EQ(ui.buttons[kMaximiseButton].tooltip, "还原");
  f.shell.press_window_button(kMinimiseButton);
  EXPECT_TRUE(ui.minimized);
}

TEST(WindowShell, TheMenuButtonPopsTheMainMenuUnderItself) {
  WindowFixture f;
  f.shell.press_window_button(kMenuButton);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"popup main at 867,24"});
}

TEST(WindowShell, TitleButtonsShowTheirHoverFaceAndTooltipBox) {
  WindowFixture f;
  WindowModel& ui = f.h.ui;
  // Hover index 2 is the close button: it shows strip 2 and the tooltip box with its label.
  EXPECT_TRUE(f.shell.window_button_hover(2, 5, 5));
  EXPECT_EQ(ui.buttons[kCloseButton].face, (Face{2, 120, 0}));
  EXPECT_TRUE(ui.tip_box.visible);
  EXPECT_EQ(ui.tip_label.caption, "关闭");
  EXPECT_EQ(ui.tip_box.rect, (Rect{958 - 5, 4 + 24 + 3, 4 * kStripColumnPx + 5, 12 + 5}));
  // At -1, -1 the pointer has left: the face goes back to strip 1 and the box hides.
  EXPECT_FALSE(f.shell.window_button_hover(2, -1, -1));
  EXPECT_EQ(ui.buttons[kCloseButton].face, (Face{1, 120, 0}));
  EXPECT_FALSE(ui.tip_box.visible);
  // Tabs keep their face, as the sync shows it.
  f.h.show_state();
  // Tab buttons return false and keep the face the sync gave them.
  EXPECT_FALSE(f.shell.window_button_hover(kPlayerTab, 5, 5));
  EXPECT_EQ(ui.buttons[kPlayerTab].face, (Face{8, 0, 0}));
}

TEST(WindowShell, CompactModeNeedsSomethingShown) {
  WindowFixture f;
  // With the view mode left at its default, compact mode is refused: the state stays off, the
  // width stays 990 and the compact button stays visible.
  f.shell.press_window_button(kCompactButton);
  EXPECT_EQ(f.h.shell_state.compact, CompactMode::Off);
  EXPECT_EQ(f.h.ui.width_px, 990);
  EXPECT_TRUE(f.h.ui.buttons[kCompactButton].visible);
}

TEST(WindowShell, CompactPlayerHidesTheFrameAndComesBackAtTheSavedSize) {
  WindowFixture f;
  f.h.playback.view_mode = kPlayerView;
  // The test expects the saved h_w and h_h divided by 15: 16500 gives 1100 and 10500 gives 700.
  f.h.config("h_w", "16500");
  f.h.config("h_h", "10500");
  f.shell.press_window_button(kCompactButton);
  WindowModel& ui = f.h.ui;
  // Entering compact from player view selects the player tab.
  EXPECT_EQ(f.h.shell_state.tab, kPlayerTab);
  EXPECT_EQ(f.h.shell_state.compact, CompactMode::Player);
  // Compact player is 393 px wide, with the player page at 2, 20 and sized 389 by 297.
  EXPECT_EQ(ui.width_px, 393);
  EXPECT_EQ(ui.player_page.rect, (Rect{2, 20, 389, 297}));
  // Every title button and the frame parts are hidden; only the compact close button and title
  // show.
  for (const Control& b : ui.buttons) EXPECT_FALSE(b.visible);
  EXPECT_TRUE(ui.compact_close.visible);
  EXPECT_TRUE(ui.compact_title.visible);
  EXPECT_FALSE(ui.foot_bar.visible || ui.side_panel.visible || ui.web_view_close.visible || ui.logo.visible);
  f.h.show_state();
  EXPECT_EQ(f.h.menus.item("compact").caption, "退出精简");

  f.shell.leave_compact();
  EXPECT_EQ(f.h.shell_state.compact, CompactMode::Off);
  // Leaving uses the saved size centred on the screen: left (1920 - 1100) / 2 = 410, top (1080 -
  // 700) / 2 = 190.
  EXPECT_EQ(ui.width_px, 1100);
  EXPECT_EQ(ui.height_px, 700);
  EXPECT_EQ(ui.left_px, (1920 - 1100) / 2);
  EXPECT_EQ(ui.top_px, (1080 - 700) / 2);
  for (const Control& b : ui.buttons) EXPECT_TRUE(b.visible);
  EXPECT_TRUE(ui.foot_bar.visible && ui.side_panel.visible && ui.web_view_close.visible && ui.now_playing_label.visible);
  EXPECT_FALSE(ui.compact_close.visible || ui.compact_title.visible);
  EXPECT_EQ(ui.title_label.caption, "Morvel 1.0");
  f.h.show_state();
  EXPECT_EQ(f.h.menus.item("compact").caption, "精简模式");
  // The player page is back under the full title bar, at top 39.
  EXPECT_EQ(ui.player_page.rect.top, 39);
}

TEST(WindowShell, CompactTvKeepsAClosedChannelListClosed) {
  WindowFixture f;
  f.h.playback.view_mode = kTvView;
  // The channel list is closed before compact is entered.
  f.shell.press_window_button(kTvPanelButton);   // channel list closed
  f.shell.press_window_button(kCompactButton);
  WindowModel& ui = f.h.ui;
  EXPECT_EQ(f.h.shell_state.tab, kTvTab);
  EXPECT_EQ(f.h.shell_state.compact, CompactMode::Tv);
  f.h.show_state();
  EXPECT_FALSE(ui.tv_close.visible || ui.tv_channels_box.visible);
  // In compact TV the menu item keeps its normal caption, unlike in compact player.
  EXPECT_EQ(f.h.menus.item("compact").caption, "精简模式");

  // Nothing saved: the smallest normal window, centred.
  f.shell.leave_compact();
  // With nothing saved, the window takes 900 by 466, centred at 510, 307.
  EXPECT_EQ(ui.width_px, 900);
  EXPECT_EQ(ui.height_px, 466);
  EXPECT_EQ(ui.left_px, (1920 - 900) / 2);
  EXPECT_EQ(ui.top_px, (1080 - 466) / 2);
  f.h.show_state();
  EXPECT_TRUE(ui.tv_close.visible);
  // The TV close button comes back with the frame, but the channel list stays closed.
  EXPECT_FALSE(ui.tv_channels_box.visible);
}

TEST(WindowShell, EnteringCompactModeRestoresAMaximisedWindowFirst) {
  WindowFixture f;
  f.h.playback.view_mode = kWebView;
  f.shell.press_window_button(kMaximiseButton);
  f.shell.press_window_button(kCompactButton);
  // A maximised window is restored first and then given the compact size of 393 by 320.
  EXPECT_FALSE(f.h.ui.maximized);
  EXPECT_EQ(f.h.ui.width_px, 393);
  EXPECT_EQ(f.h.ui.height_px, 320);
}

TEST(ShellHooks, AHookNeverSetIsAWiringFaultLikeAnUnboundCommand) {
  ShellFixture f;
  // A hook set to null throws logic_error when called, from the shell and from the tray alike.
  f.hooks.popup_menu = nullptr;
  EXPECT_THROW(f.shell.popup_menu("player"), std::logic_error);
  EXPECT_THROW(f.tray.right_click(), std::logic_error);

  f.hooks.popup_menu = [&f](const std::string& menu, std::optional<Point>) {
    f.h.rec.log.push_back("popup " + menu);
  };
  // With the hook set, the tray's right click pops the main menu with no position.
  f.tray.right_click();
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"popup main"});
}

}  // namespace
}  // namespace morvel
