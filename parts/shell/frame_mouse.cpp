/*
 * Turns pointer events on the frameless window into cursor and drag actions for the view. After an
 * edge resize outside compact mode, it stores the window size in twips. A resize press sets
 * save_pending_; the first resize_finished or buttonless event stores the size and clears the
 * flag.
 */
#include "parts/shell/frame_mouse.h"

#include "common/config_keys.h"
#include "parts/shell/label_colours.h"
#include "parts/shell/window_settings.h"
#include "contracts/playback_state.h"

namespace morvel {

FrameMouse::FrameMouse(WindowModel& ui, const ShellState& shell, PlaybackState& playback,
                       const std::string& config_file, const ShellHooks& hooks)
    : ui_(ui), shell_(shell), playback_(playback), config_file_(config_file), hooks_(hooks) {}

FrameAction FrameMouse::mouse_down(int button, int x, int y) {
  // A press first stores any resize still waiting, before a new one may begin.
  resize_finished();
  // Every button is reported to the click guard, even those that start no drag.
  playback_.click_guard.pressed(button);
  if (button != 1) return {};
  const WindowModel& ui = ui_;
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  // A maximized window is not resized, and a press in the interior starts nothing here.
  if (ui.maximized || !in_edge_zone(x, y, sw, sh)) return {};
  const EdgeZone zone = classify_edge(x, y, sw, sh);
  save_pending_ = shell_.compact == CompactMode::Off;
  return {zone.cursor, FrameAction::Drag::Resize, zone.edge};
}

FrameAction FrameMouse::mouse_move(bool left_down, int x, int y) {
  if (!left_down) resize_finished();
  WindowModel& ui = ui_;
  reset_label_colours(ui, hooks_);
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  const bool inside = x >= 0 && x <= sw && y >= 0 && y <= sh;
  if (!left_down && inside && in_edge_zone(x, y, sw, sh)) return {classify_edge(x, y, sw, sh).cursor};
  // Dragging the surface moves the window only more than 3 px from the left, right and top edges;
  // there is no bottom limit.
  if (!ui.maximized && left_down && x > 3 && x < sw - 3 && y > 3) {
    return {Cursor::Arrow, FrameAction::Drag::Move};
  }
  return {};
}

FrameAction FrameMouse::mouse_up() {
  resize_finished();
  return {};
}

void FrameMouse::resize_finished() {
  if (!save_pending_) return;
  save_pending_ = false;
  store_size();
}

void FrameMouse::window_resized() {
  // Stores without clearing save_pending_, so resize_finished stores the final size again.
  if (save_pending_ && shell_.compact == CompactMode::Off) store_size();
}

void FrameMouse::store_size() const {
  const WindowModel& ui = ui_;
  config_write(config_file_, config::kWindowWidth, twips_of_pixels(ui.width_px));
  config_write(config_file_, config::kWindowHeight, twips_of_pixels(ui.height_px));
}

}  // namespace morvel
