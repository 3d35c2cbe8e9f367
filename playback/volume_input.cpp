#include "playback/volume_input.h"

#include <algorithm>

#include "playback/mouse_buttons.h"
#include "shell/window_model.h"
#include "window/playback_state.h"

namespace morvel {

namespace {

int knob_run(const WindowModel& ui) { return std::max(0, ui.yin.rect.width - ui.bo_v.rect.width); }

void move_knob(WindowModel& ui, int knob) {
  ui.bo_v.rect.left = knob;
  ui.bo_y.rect.width = knob;
}

}  // namespace

VolumeInput::VolumeInput(WindowParts& parts) : parts_(parts) {}

bool VolumeInput::in_player_view() const { return parts_.playback->view_mode == 2; }

// Changing the volume while muted first lifts the mute, through the mute
// command so that its button and menu caption follow.
void VolumeInput::unmute() {
  if (parts_.player->mute()) parts_.transport->bo_but_Click(2);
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

void VolumeInput::yin_MouseDown(int button, int x) {
  if (button != kLeftButton || !in_player_view()) return;
  unmute();
  set_from_knob(x);
}

void VolumeInput::bo_y_MouseDown(int button, int x) { yin_MouseDown(button, x); }

void VolumeInput::bo_v_MouseMove(bool left_held, int x) {
  if (!left_held || !in_player_view()) return;
  unmute();
  set_from_knob(parts_.ui->bo_v.rect.left + x);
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
  parts_.ui->zhun.caption = "音量：" + std::to_string(parts_.player->volume()) + "%";
}

}  // namespace morvel
