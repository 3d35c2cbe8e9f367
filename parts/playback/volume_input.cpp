#include "parts/playback/volume_input.h"

#include <algorithm>

#include "parts/playback/mouse_buttons.h"
#include "ports/player.h"
#include "parts/shell/window_model.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

namespace {

int knob_run(const WindowModel& ui) { return std::max(0, ui.volume_track.rect.width - ui.volume_knob.rect.width); }

void move_knob(WindowModel& ui, int knob) {
  ui.volume_knob.rect.left = knob;
  ui.volume_level.rect.width = knob;
}

}  // namespace

VolumeInput::VolumeInput(Player& player, WindowModel& ui, StatusText& status, const PlaybackState& playback,
                         TransportCommands& transport)
    : player_(player), ui_(ui), status_(status), playback_(playback), transport_(transport) {}

bool VolumeInput::in_player_view() const { return playback_.view_mode == kPlayerView; }

// Changing the volume while muted first lifts the mute, through the mute
// command so that its button and menu caption follow.
void VolumeInput::unmute() {
  if (player_.mute()) transport_.transport_command(kMute);
}

void VolumeInput::set_from_knob(int knob) {
  const int run = knob_run(ui_);
  if (run == 0) return;
  knob = std::clamp(knob, 0, run);
  move_knob(ui_, knob);
  player_.set_volume(knob * 100 / run);
  tell_volume();
}

void VolumeInput::volume_track_press(int button, int x) {
  if (button != kLeftButton || !in_player_view()) return;
  unmute();
  set_from_knob(x);
}

void VolumeInput::volume_level_press(int button, int x) { volume_track_press(button, x); }

void VolumeInput::volume_knob_drag(bool left_held, int x) {
  if (!left_held || !in_player_view()) return;
  unmute();
  set_from_knob(ui_.volume_knob.rect.left + x);
}

void VolumeInput::step(int delta) {
  unmute();
  player_.set_volume(player_.volume() + delta);
  tell_volume();
  // The knob shows the level the player kept, and never leaves the track even
  // when the player keeps levels beyond 0..100.
  move_knob(ui_, knob_run(ui_) * std::clamp(player_.volume(), 0, 100) / 100);
}

void VolumeInput::wheel(int notches) {
  if (notches == 0 || !in_player_view()) return;
  step(kWheelStep * notches);
}

void VolumeInput::tell_volume() {
  status_.say("音量：" + std::to_string(player_.volume()) + "%");
}

}  // namespace morvel
