// Compact mode: the window shrinks to the player view or the TV view.
#include "common/config_keys.h"
#include "common/text.h"
#include "parts/shell/label_size.h"
#include "parts/shell/layout.h"
#include "parts/shell/skin_faces.h"
#include "parts/shell/window_settings.h"
#include "parts/shell/window_shell.h"
#include "contracts/playback_state.h"

namespace morvel {

// Does nothing while playback has no view. Otherwise it selects the view's tab first, because the
// branch below reads shell_state.tab to choose Player or Tv compact mode.
void WindowShell::enter_compact() {
  const MainView view_mode = deps_.playback.view_mode;
  if (view_mode == kNoView) return;   // nothing to show yet
  select_tab(view_mode == kTvView ? kTvTab : kPlayerTab);

  WindowModel& ui = deps_.ui;
  // A maximized window is restored before its size is forced to kCompactWidth x kCompactHeight.
  if (ui.maximized) restore();
  ui.compact_close.visible = true;
  ui.logo.visible = ui.now_playing_label.visible = ui.title_label.visible = false;
  for (Control& button : ui.buttons) button.visible = false;
  if (deps_.shell_state.tab == kPlayerTab) {
    deps_.shell_state.compact = CompactMode::Player;
    ui.web_view_close.visible = false;
    ui.compact_title.visible = true;
    ui.side_panel.visible = false;
  } else {
    deps_.shell_state.compact = CompactMode::Tv;
    ui.tv_channels_box.visible = false;   // the close mark follows (parts/shell/screen_view.h)
  }
  ui.foot_bar.visible = false;
  ui.width_px = kCompactWidth;
  ui.height_px = kCompactHeight;
  // With compact already set, form_resize lays out only the compact view.
  form_resize(ui, deps_.shell_state, volume());
  // The compact button's face is refreshed after the mode has changed.
  ui.buttons[kCompactButton].face = title_face(ui, deps_.shell_state, kCompactButton, false);
}

// Shows again what enter_compact hid. The side panel and the TV channel list come back only if
// their shown flags are set.
void WindowShell::leave_compact() {
  WindowModel& ui = deps_.ui;
  if (ui.maximized) restore();
  for (Control& button : ui.buttons) button.visible = true;
  ui.compact_close.visible = false;
  ui.logo.visible = true;
  show_title(ui, kProgramTitle);
  ui.title_label.visible = true;
  ui.foot_bar.visible = true;
  if (deps_.shell_state.compact == CompactMode::Player) {
    ui.now_playing_label.visible = true;
    ui.compact_title.visible = false;
    ui.web_view_close.visible = true;
    ui.side_panel.visible = deps_.shell_state.side_panel_shown;
  } else if (deps_.shell_state.compact == CompactMode::Tv) {
    ui.tv_channels_box.visible = deps_.shell_state.tv_panel_shown;
  }
  // Cleared before form_resize so that the full layout runs, not the compact one.
  deps_.shell_state.compact = CompactMode::Off;

  // Back to the saved size (a missing one gives the smallest window),
  // centred on the screen.
  ui.width_px = pixels_of_twips(config_number(deps_.config_file, config::kWindowWidth));
  ui.height_px = pixels_of_twips(config_number(deps_.config_file, config::kWindowHeight));
  form_resize(ui, deps_.shell_state, volume());
  // Centring needs a known screen size; without one the window keeps its place.
  if (ui.screen_width > 0 && ui.screen_height > 0) {
    ui.left_px = (ui.screen_width - ui.inner_width()) / 2;
    ui.top_px = (ui.screen_height - ui.inner_height()) / 2;
  }
}

}  // namespace morvel
