// What the user does: each event goes to the part that owns it, and the
// view then mirrors the model.
#include "program/window_controller.h"

namespace morvel {

void WindowController::on_mouse(const std::string& control, const MouseEvent& e) {
  input_routes_->dispatch(control, e);
  sync();
}

void WindowController::on_menu_item(const std::string& name) { menu_routes_->dispatch(name); }

bool WindowController::on_key(Key key) {
  const bool handled = (desktop_ && desktop_->media_key(key)) || playback_->keys.key_down(key);
  sync();
  return handled;
}

void WindowController::on_resized(int width_px, int height_px) {
  window_shell_->window_resized(width_px, height_px);
  frame_mouse_->window_resized();
  sync();
}

void WindowController::on_moved(int left_px, int top_px) {
  window_shell_->window_moved(left_px, top_px);
}

void WindowController::on_window_state(bool maximized, bool minimized) {
  window_shell_->window_state(maximized, minimized);
  sync();
}

void WindowController::on_drop(const std::vector<std::string>& items) {
  hand_off_->open_dropped(items);
  sync();
}

void WindowController::on_close_request() {
  shell_tray_->close();
  sync();
}


}  // namespace morvel
