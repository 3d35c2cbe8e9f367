/*
 * Turns clicks, hovers and window-manager events on the frameless window into changes of
 * WindowModel and ShellState, and reruns the layout wherever the geometry changes.
 * press_window_button handles every title button and tab: it hides the tip and resets the label
 * hovers, then lets the click guard swallow the click before acting. Choosing a tab only writes
 * ShellState, and the view's sync shows it. The user's on-top choice (on_top) is kept apart from
 * what the window manager is asked to keep (kept_above).
 */
#include "parts/shell/window_shell.h"

#include "ports/player.h"
#include "parts/shell/label_colours.h"
#include "parts/shell/layout.h"
#include "parts/shell/skin_faces.h"
#include "parts/shell/tooltip_box.h"
#include "parts/shell/window_settings.h"
#include "contracts/playback_state.h"

namespace morvel {

WindowShell::WindowShell(const Deps& deps) : deps_(deps) {}

int WindowShell::volume() const { return deps_.player.volume(); }

void WindowShell::press_window_button(WindowButton button) {
  WindowModel& ui = deps_.ui;
  hide_tip(ui);
  reset_label_colours(ui, deps_.hooks);
  // The guard is armed by window_button_down; a swallowed click still hides the tip and resets the
  // colours first.
  if (deps_.playback.click_guard.swallow()) return;
  switch (button) {
    case kMinimiseButton:
      ui.minimized = true;
      ui.buttons[kMinimiseButton].face = title_face(ui, deps_.shell_state, kMinimiseButton, false);
      break;
    case kMaximiseButton:
      if (ui.maximized) {
        restore();
      } else {
        maximize();
      }
      break;
    case kCloseButton:
      ui.buttons[kCloseButton].face = title_face(ui, deps_.shell_state, kCloseButton, false);
      deps_.tray.close();
      break;
    case kCompactButton:
      enter_compact();
      break;
    case kOnTopButton:
      choose_on_top(!deps_.shell_state.on_top);
      break;
    case kMenuButton:
      ui.buttons[kMenuButton].face = title_face(ui, deps_.shell_state, kMenuButton, false);
      call(deps_.hooks.popup_menu, "main",
           Point{ui.buttons[kMenuButton].rect.left - 15, ui.buttons[kMenuButton].rect.top + 20});
      break;
    case kSidePanelButton:
      // Toggling the side panel changes the main page's split, so the page and the player block
      // are both laid out again.
      deps_.shell_state.side_panel_shown = !deps_.shell_state.side_panel_shown;
      ui.side_panel.visible = deps_.shell_state.side_panel_shown;
      layout_main_page(ui, deps_.shell_state);
      layout_player_block(ui, deps_.shell_state, volume());
      break;
    case kLocalListTab:
    case kEpisodesTab:
    case kTaskListTab:
      // Tabs only record the selection; show_tabs applies faces and pages on the next sync.
      deps_.shell_state.side_tab = button;
      break;
    case kCatalogTab:
    case kPlayerTab:
    case kTvTab:
    case kFeaturedTab:
      deps_.shell_state.tab = button;
      break;
    case kTvPanelButton:
      deps_.shell_state.tv_panel_shown = !deps_.shell_state.tv_panel_shown;
      ui.tv_channels_box.visible = deps_.shell_state.tv_panel_shown;
      layout_tv_page(ui, deps_.shell_state);
      break;
    // Buttons without a case, such as the side panel header, do nothing when pressed.
    default:
      break;
  }
}

// As its click: a pending swallowed click swallows it too.
void WindowShell::select_tab(WindowButton tab) { press_window_button(tab); }

void WindowShell::tray_balloon(const std::string& text) { deps_.tray.balloon(text); }

void WindowShell::present_window() {
  deps_.ui.shown = true;
  deps_.ui.minimized = false;
  call(deps_.hooks.present);
}

void WindowShell::present_if_hidden() {
  if (!deps_.ui.shown || deps_.ui.minimized) present_window();
}

void WindowShell::hide_window() { deps_.ui.shown = false; }

void WindowShell::minimize_window() { deps_.ui.minimized = true; }

// A minimised window is only restored, never hidden; otherwise the shown flag flips, and present
// runs only when the window becomes shown.
void WindowShell::toggle_window() {
  WindowModel& ui = deps_.ui;
  if (ui.minimized) {
    ui.minimized = false;
    return;
  }
  ui.shown = !ui.shown;
  if (ui.shown) call(deps_.hooks.present);
}

void WindowShell::popup_menu(const std::string& name) {
  call(deps_.hooks.popup_menu, name, std::nullopt);
}

void WindowShell::set_on_top(bool on) {
  // As a press of the title button: its tooltip goes, the labels lose their hover.
  hide_tip(deps_.ui);
  reset_label_colours(deps_.ui, deps_.hooks);
  choose_on_top(on);
}

// Records the user's choice and applies it at once; keep_above alone changes only kept_above.
void WindowShell::choose_on_top(bool on) {
  deps_.shell_state.on_top = on;
  keep_above(on);
}

void WindowShell::keep_above(bool on) {
  deps_.shell_state.kept_above = on;
  call(deps_.hooks.apply_topmost);
}

void WindowShell::window_resized(int width_px, int height_px) {
  WindowModel& ui = deps_.ui;
  ui.width_px = width_px;
  ui.height_px = height_px;
  form_resize(ui, deps_.shell_state, volume());
}

void WindowShell::window_moved(int left_px, int top_px) {
  WindowModel& ui = deps_.ui;
  if (ui.maximized || ui.minimized) return;  // the place to restore stays
  ui.left_px = left_px;
  ui.top_px = top_px;
}

void WindowShell::window_state(bool maximized, bool minimized) {
  WindowModel& ui = deps_.ui;
  // Read before the update, so that leaving the minimised state can be detected below.
  const bool was_minimized = ui.minimized;
  ui.minimized = minimized;
  // The tooltip and face are swapped only when the maximised state really changes.
  if (maximized != ui.maximized) {
    ui.maximized = maximized;
    ui.buttons[kMaximiseButton].tooltip = maximized ? "还原" : "最大化";
    ui.buttons[kMaximiseButton].face = title_face(ui, deps_.shell_state, kMaximiseButton, false);
  }
  // Nothing was laid out while minimised.
  if (was_minimized && !minimized) form_resize(ui, deps_.shell_state, volume());
}

bool WindowShell::window_button_hover(int index, int x, int y) {
  WindowModel& ui = deps_.ui;
  // Only indexes 0 to 7 follow the pointer; 0 to 5 get a hover face and a tip, while 6 and 7 only
  // report and hide the tip on leaving.
  if (index < 0 || index > 7) return false;
  Control& button = ui.buttons[index];
  // Edges count as inside: on a 24 px button, x from 0 to 24 inclusive.
  const bool inside = x >= 0 && x <= button.rect.width && y >= 0 && y <= button.rect.height;
  if (index <= 5) button.face = title_face(ui, deps_.shell_state, index, inside);
  if (inside && index <= 5) {
    show_title_tip(ui, button);
  } else if (!inside) {
    hide_tip(ui);
  }
  return inside;
}

void WindowShell::window_button_down(int button) {
  deps_.playback.click_guard.pressed(button);
}

void WindowShell::maximize() {
  WindowModel& ui = deps_.ui;
  // Saves the place before maximising so restore can return to it; window_moved leaves it alone
  // while maximised.
  restored_ = {ui.left_px, ui.top_px, ui.width_px, ui.height_px};
  ui.maximized = true;
  // Within the work area, never over the task bar.
  if (ui.work_width > 0 && ui.work_height > 0) {
    // With no known work area the size stays, and only the flag, tooltip and face change.
    ui.left_px = ui.top_px = 0;
    ui.width_px = ui.work_width;
    ui.height_px = ui.work_height;
  }
  ui.buttons[kMaximiseButton].tooltip = "还原";
  ui.buttons[kMaximiseButton].face = title_face(ui, deps_.shell_state, kMaximiseButton, false);
  form_resize(ui, deps_.shell_state, volume());
}

void WindowShell::restore() {
  WindowModel& ui = deps_.ui;
  ui.maximized = false;
  // A restored_ that is still zero leaves the current geometry and only clears the flag.
  if (restored_.width > 0 && restored_.height > 0) {
    ui.left_px = restored_.left;
    ui.top_px = restored_.top;
    ui.width_px = restored_.width;
    ui.height_px = restored_.height;
  }
  ui.buttons[kMaximiseButton].tooltip = "最大化";
  ui.buttons[kMaximiseButton].face = title_face(ui, deps_.shell_state, kMaximiseButton, false);
  form_resize(ui, deps_.shell_state, volume());
}

}  // namespace morvel
