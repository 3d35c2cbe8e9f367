// Compact mode: the window shrinks to the player view or the TV view.
#include "common/ini_file.h"
#include "common/text.h"
#include "shell/label_size.h"
#include "shell/layout.h"
#include "shell/menu_model.h"
#include "shell/skin_faces.h"
#include "shell/window_shell.h"
#include "window/playback_state.h"

namespace morvel {

void WindowShell::enter_compact() {
  const int view_mode = parts_.playback->view_mode;
  if (view_mode == 0) return;   // nothing to show yet
  npc_Click(view_mode == 3 ? 13 : 9);

  WindowModel& ui = *parts_.ui;
  if (ui.maximized) restore();
  ui.jbi.visible = true;
  ui.Imi.visible = ui.bo_name.visible = ui.ni_name.visible = false;
  for (Control& button : ui.npc) button.visible = false;
  if (ui.cur_tab == 9) {
    ui.compact_kind = 1;
    ui.ggx.visible = false;
    ui.ni_bo1.visible = true;
    ui.l2.visible = false;
    parts_.menus->item("q_jing").caption = "退出精简";
  } else {
    ui.compact_kind = 2;
    ui.gtv.visible = ui.tvright.visible = false;
  }
  ui.bo_foot.visible = false;
  ui.width_twips = 5900;
  ui.height_twips = 4800;
  form_resize(ui, volume());
  ui.npc[3].face = title_face(ui, 3, false);
}

void WindowShell::jbi_Click() {
  WindowModel& ui = *parts_.ui;
  if (ui.maximized) restore();
  for (Control& button : ui.npc) button.visible = true;
  ui.jbi.visible = false;
  ui.Imi.visible = true;
  ui.ni_name.caption = "Morvel 1.0";
  autosize(ui.ni_name);
  ui.ni_name.visible = true;
  ui.bo_foot.visible = true;
  if (ui.compact_kind == 1) {
    ui.bo_name.visible = true;
    ui.ni_bo1.visible = false;
    ui.ggx.visible = true;
    ui.l2.visible = ui.npc[6].tooltip == kPanelShown;
    parts_.menus->item("q_jing").caption = "精简模式";
  } else if (ui.compact_kind == 2) {
    ui.gtv.visible = true;
    ui.tvright.visible = ui.npc[15].tooltip == kPanelShown;
  }
  ui.compact_kind = 0;

  // Back to the saved size (a missing one gives the smallest window),
  // centred on the screen.
  const auto saved = [&](const char* key) {
    return int_or_zero(ini_read(parts_.config_file, "S_q", key, "0"));
  };
  ui.width_twips = saved("h_w");
  ui.height_twips = saved("h_h");
  form_resize(ui, volume());
  if (ui.screen_width > 0 && ui.screen_height > 0) {
    ui.left_px = (ui.screen_width - ui.inner_width()) / 2;
    ui.top_px = (ui.screen_height - ui.inner_height()) / 2;
  }
}

}  // namespace morvel
