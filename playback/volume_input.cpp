#include "playback/volume_input.h"

#include <algorithm>

#include "playback/mouse_buttons.h"
#include "shell/window_model.h"
#include "window/playback_state.h"

namespace morvel {

namespace {

int knob_run(const WindowModel& ui) { return std::max(0, ui.volume_track.rect.width - ui.volume_knob.rect.width); }

void move_knob(WindowModel& ui, int knob) {
  ui.volume_knob.rect.left = knob;
  ui.volume_level.rect.width = knob;
}

}  // namespace

VolumeInput::VolumeInput(WindowParts& parts) : parts_(parts) {}

bool VolumeInput::in_player_view() const { return parts_.playback->view_mode == kPlayerView; }

// Changing the volume while muted first lifts the mute, through the mute
// command so that its button and menu caption follow.
void VolumeInput::unmute() {
  if (parts_.player->mute()) parts_.transport->transport_command(kMute);
}

void VolumeInput::set_from_knob(int knob) {
  WindowModel& ui = *parts_.ui;
  const int run = knob_run(ui);
  if (run == 0) return;
  knob = std::clamp(knob, 0, run);
  move_knob(ui, knob);
  parts_.player->set_volume(knob * 100 / run);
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
  set_from_knob(parts_.ui->volume_knob.rect.left + x);
}

void VolumeInput::step(int delta) {
  unmute();
  Player& player = *parts_.player;
  player.set_volume(player.volume() + delta);
  tell_volume();
  // The knob shows the level the player kept, and never leaves the track even
  // when the player keeps levels beyond 0..100.
  WindowModel& ui = *parts_.ui;
  move_knob(ui, knob_run(ui) * std::clamp(player.volume(), 0, 100) / 100);
}

void VolumeInput::tell_volume() {
  parts_.ui->status_label.caption = "音量：" + std::to_string(parts_.player->volume()) + "%";
}

}  // namespace morvel
