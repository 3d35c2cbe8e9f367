/*
 * Handles keys and double clicks in the player view. Space toggles play/pause, left and right seek
 * 10 s, and up and down change the volume by 10. Every key that reaches the switch turns the
 * monitor timer back on afterwards.
 */
#include "playback/key_input.h"

#include <algorithm>

#include "playback/seek_bar.h"
#include "shell/status_strip.h"
#include "window/playback_state.h"

namespace morvel {

KeyInput::KeyInput(WindowParts& parts, VolumeInput& volume) : parts_(parts), volume_(volume) {}

bool KeyInput::key_down(int key) {
  // Outside the player view no key is claimed, so the caller keeps it.
  if (parts_.playback->view_mode != kPlayerView) return false;
  parts_.pump->run_pending();
  bool handled = true;
  switch (key) {
    case kKeySpace: parts_.transport->transport_command(kPlayPause); break;
    case kKeyLeft: seek_by(-10); break;
    case kKeyRight: seek_by(10); break;
    case kKeyUp: volume_.step(10); break;
    case kKeyDown: volume_.step(-10); break;
    default: handled = false; break;
  }
  // This runs whether or not the key was handled.
  parts_.monitor_timer->set_enabled(true);
  return handled;
}

// The monitor rests while the key seeks; the bar shows where the player went.
void KeyInput::seek_by(int seconds) {
  parts_.monitor_timer->set_enabled(false);
  Player& player = *parts_.player;
  // At a position of 0 or below no seek happens, not even a backward one.
  if (player.position() <= 0) {
    parts_.monitor_timer->set_enabled(true);
    return;
  }
  player.set_position(player.position() + seconds);
  if (seconds > 0) {
    // Events run first so the position reflects the seek before the clamp. For example, at 3595 of
    // 3600 s, +10 gives 3605, which is past the end, so the position becomes 3598.
    parts_.pump->run_pending();
    if (player.duration() < player.position()) player.set_position(player.duration() - 2);
  }
  // A backward seek that would land below 0 is held at 0.
  if (player.position() < 0) player.set_position(0);
  WindowModel& ui = *parts_.ui;
  const int position = player.position();
  move_thumb(ui, thumb_at(position, player.duration(), thumb_run(ui)));
  show_times(ui, time_pair(position, std::max(0, player.duration())));
  parts_.monitor_timer->set_enabled(true);
}

void KeyInput::video_double_click() { parts_.transport->transport_command(kFullScreen); }

void KeyInput::window_double_click() {
  PlaybackState& pb = *parts_.playback;
  // A skip_click of 1 swallows a single double click and resets, so the next double click
  // maximises.
  if (pb.skip_click == 1) {
    pb.skip_click = 0;
    return;
  }
  parts_.window->press_window_button(kMaximiseButton);
}

}  // namespace morvel
