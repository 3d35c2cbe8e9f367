/*
 * Turns mouse input on the seek bar into player seeks. A press only moves the thumb, and the seek
 * happens on release, from the thumb's share of the duration.
 */
#include "playback/seek_bar_input.h"

#include <algorithm>
#include <cmath>

#include "playback/mouse_buttons.h"
#include "playback/seek_bar.h"
#include "platform/player.h"
#include "shell/window_model.h"

namespace morvel {

SeekBarInput::SeekBarInput(Player& player, WindowModel& ui) : player_(player), ui_(ui) {}

bool SeekBarInput::loaded() const { return !player_.url().empty(); }

void SeekBarInput::jump(int x) { move_thumb(ui_, x); }

// Seeks to where the thumb stands, `seconds_early` before it. No target lies
// before the start, and one past the end lands 2 s before the end.
void SeekBarInput::seek(int seconds_early) {
  // For example, a share of 0.25 of 3600 s with seconds_early 2 gives 898 s.
  const double target = thumb_share(ui_) * player_.duration() - seconds_early;
  player_.set_position(std::max(0, static_cast<int>(std::lround(target))));
  // A position past the end, such as after a rounding overshoot, becomes the duration minus 2, and
  // never less than 0.
  if (player_.duration() < player_.position()) player_.set_position(std::max(0, player_.duration() - 2));
}

void SeekBarInput::track_press(int button, int x) {
  // The track needs the left button and a loaded URL, while played and downloaded presses skip the
  // URL check.
  if (button == kLeftButton && loaded()) jump(x);
}

void SeekBarInput::track_release() {
  if (loaded()) seek(0);
}

void SeekBarInput::thumb_drag(bool left_held, int x) {
  if (!left_held || !loaded()) return;
  // x is added to the thumb's current left edge, and the result is kept between 0 and thumb_run.
  move_thumb(ui_, std::clamp(ui_.seek_thumb.rect.left + x, 0, thumb_run(ui_)));
}

// A thumb within 2 px of the start seeks exactly; anywhere else it seeks 2 s early.
void SeekBarInput::thumb_release() { seek(ui_.seek_thumb.rect.left > 2 ? 2 : 0); }

void SeekBarInput::played_press(int button, int x) {
  if (button == kLeftButton) jump(x);
}

void SeekBarInput::played_release() { seek(2); }

void SeekBarInput::downloaded_press(int button, int x) { played_press(button, x); }

void SeekBarInput::downloaded_release() { seek(2); }

}  // namespace morvel
