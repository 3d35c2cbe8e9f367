#include "parts/shell/skins.h"

#include "common/config_keys.h"
#include "ports/player.h"
#include "parts/shell/layout.h"
#include "parts/shell/skin_faces.h"
#include "parts/shell/tooltip_box.h"
#include "contracts/playback_state.h"

namespace morvel {

Skins::Skins(const Deps& deps) : deps_(deps) {}

void Skins::apply_skin(int skin) {
  WindowModel& ui = deps_.ui;
  ui.skin = skin == 1 ? 1 : 0;
  if (ui.laid_out) {
    paint_frame(ui);
    call(deps_.hooks.repaint_settings);
    config_write(deps_.config_file, config::kSkin, ui.skin);
    layout_top(ui);
    layout_main_page(ui, deps_.shell_state);
    layout_tv_page(ui, deps_.shell_state);
    layout_player_block(ui, deps_.shell_state, deps_.player.volume());
  }
  ui.laid_out = true;
  paint_buttons(ui, deps_.shell_state, deps_.playback);   // the tabs' faces follow the selection in the sync
}

void Skins::transport_button_clicked(int index) {
  WindowModel& ui = deps_.ui;
  hide_tip(ui);
  switch (index) {
    case kStop:
    case kFullScreen:
    case kOpenFile:
    case kPreviousEpisode:
    case kNextEpisode:
      ui.transport_buttons[index].face = foot_face(deps_.playback, index, false);
      break;
    default:
      break;   // play and mute show their state (StateView), the side panel its own
  }
}

bool Skins::transport_button_hover(int index, int x, int y) {
  WindowModel& ui = deps_.ui;
  if (index < 0 || index > 7) return false;
  // The open-file and side-panel buttons work without a player; the others
  // follow the pointer only while the player is shown.
  if (index != 4 && index != 6 && deps_.playback.view_mode != kPlayerView) return false;
  Control& button = ui.transport_buttons[index];
  const bool inside = x >= 0 && x <= button.rect.width && y >= 0 && y <= button.rect.height;
  button.face = foot_face(deps_.playback, index, inside);
  if (inside) {
    show_foot_tip(ui, button);
    ui.tip_transport = index;
  } else {
    hide_tip(ui);
  }
  return inside;
}

}  // namespace morvel
