// Compact mode: the window shrinks to the player view or the TV view.
#include "common/config_keys.h"
#include "common/text.h"
#include "shell/label_size.h"
#include "shell/layout.h"
#include "shell/menu_model.h"
#include "shell/skin_faces.h"
#include "shell/window_settings.h"
#include "shell/window_shell.h"
#include "window/playback_state.h"

namespace morvel {

// Does nothing until a view is shown. `compact_kind` records which view was compacted (1 for the
// player tab, 2 otherwise), so `leave_compact` undoes only the matching changes.
void WindowShell::enter_compact() {
  const int view_mode = deps_.playback.view_mode;
  if (view_mode == kNoView) return;   // nothing to show yet
  press_window_button(view_mode == kTvView ? 13 : 9);

  WindowModel& ui = deps_.ui;
  // A maximized window is restored first so that the fixed compact size below takes effect.
  if (ui.maximized) restore();
  ui.compact_close.visible = true;
  ui.logo.visible = ui.now_playing_label.visible = ui.title_label.visible = false;
  for (Control& button : ui.buttons) button.visible = false;
  if (ui.cur_tab == kPlayerTab) {
    ui.compact_kind = 1;
    ui.web_view_close.visible = false;
    ui.compact_title.visible = true;
    ui.side_panel.visible = false;
    deps_.menus.item("compact").caption = "退出精简";
  } else {
    ui.compact_kind = 2;
    ui.tv_close.visible = ui.tv_channels_box.visible = false;
  }
  ui.foot_bar.visible = false;
  ui.width_px = kCompactWidth;
  ui.height_px = kCompactHeight;
  // The layout is recomputed for the compact size before the compact button gets its face.
  form_resize(ui, volume());
  ui.buttons[kCompactButton].face = title_face(ui, 3, false);
}

void WindowShell::leave_compact() {
  WindowModel& ui = deps_.ui;
  // All title buttons become visible again. The side panels reappear only when their button's
  // tooltip says they were shown before compacting.
  if (ui.maximized) restore();
  for (Control& button : ui.buttons) button.visible = true;
  ui.compact_close.visible = false;
  ui.logo.visible = true;
  ui.title_label.caption = "Morvel 1.0";
  autosize(ui.title_label);
  ui.title_label.visible = true;
  ui.foot_bar.visible = true;
  if (ui.compact_kind == 1) {
    ui.now_playing_label.visible = true;
    ui.compact_title.visible = false;
    ui.web_view_close.visible = true;
    ui.side_panel.visible = ui.buttons[kSidePanelButton].tooltip == kPanelShown;
    deps_.menus.item("compact").caption = "精简模式";
  } else if (ui.compact_kind == 2) {
    ui.tv_close.visible = true;
    ui.tv_channels_box.visible = ui.buttons[kTvPanelButton].tooltip == kPanelShown;
  }
  // Reset to 0, so a second call leaves both view branches alone.
  ui.compact_kind = 0;

  // Back to the saved size (a missing one gives the smallest window),
  // centred on the screen.
  ui.width_px = pixels_of_twips(config_number(deps_.config_file, config::kWindowWidth));
  ui.height_px = pixels_of_twips(config_number(deps_.config_file, config::kWindowHeight));
  form_resize(ui, volume());
  // Centring is skipped while the screen size is unknown (0). For example, a 1920-pixel screen
  // with an 800-pixel inner width gives a left of 560.
  if (ui.screen_width > 0 && ui.screen_height > 0) {
    ui.left_px = (ui.screen_width - ui.inner_width()) / 2;
    ui.top_px = (ui.screen_height - ui.inner_height()) / 2;
  }
}

}  // namespace morvel
