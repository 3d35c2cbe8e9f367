#include "parts/playback/key_input.h"

#include <algorithm>

#include "parts/playback/seek_bar.h"
#include "ports/player.h"
#include "ports/timer.h"
#include "parts/shell/status_strip.h"
#include "parts/shell/window_model.h"
#include "contracts/playback_state.h"

namespace morvel {

KeyInput::KeyInput(const Deps& deps) : deps_(deps) {}

bool KeyInput::key_down(Key key) {
  if (deps_.playback.view_mode != kPlayerView) return false;
  bool handled = true;
  switch (key) {
    case Key::Space: deps_.transport.transport_command(kPlayPause); break;
    case Key::Left: seek_by(-10); break;
    case Key::Right: seek_by(10); break;
    case Key::Up: deps_.volume.step(10); break;
    case Key::Down: deps_.volume.step(-10); break;
    default: handled = false; break;
  }
  // The window's pending events run when the handler returns, never inside
  // it: run from here (nested) they kept the handler 50-90 ms behind the
  // film's redraws and held back the other window events meanwhile.
  deps_.monitor_timer.set_enabled(true);
  return handled;
}

// The monitor rests while the key seeks; the bar shows where the player went.
void KeyInput::seek_by(int seconds) {
  deps_.monitor_timer.set_enabled(false);
  Player& player = deps_.player;
  const int from = player.position();
  if (from <= 0) {
    deps_.monitor_timer.set_enabled(true);
    return;
  }
  const int duration = std::max(0, player.duration());
  int to = std::max(from + seconds, 0);
  if (seconds > 0 && to > duration) to = std::max(duration - 2, 0);
  // A jump to a nearby keyframe: exact seeks are for the thumb.
  player.seek_by(to - from);
  show_player_position();
  deps_.monitor_timer.set_enabled(true);
}

void KeyInput::show_player_position() {
  WindowModel& ui = deps_.ui;
  const int position = std::max(0, deps_.player.position());
  const int duration = std::max(0, deps_.player.duration());
  move_thumb(ui, thumb_at(position, duration, thumb_run(ui)));
  show_times(ui, time_pair(position, duration));
}

void KeyInput::video_double_click() { deps_.transport.transport_command(kFullScreen); }

void KeyInput::window_double_click() {
  PlaybackState& pb = deps_.playback;
  if (pb.click_guard.swallow()) return;
  deps_.window.press_window_button(kMaximiseButton);
}

}  // namespace morvel
