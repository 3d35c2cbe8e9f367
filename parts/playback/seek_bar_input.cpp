#include "parts/playback/seek_bar_input.h"

#include <algorithm>
#include <cmath>

#include "parts/playback/mouse_buttons.h"
#include "parts/playback/seek_bar.h"
#include "ports/player.h"
#include "parts/shell/window_model.h"
#include "contracts/playback_state.h"

namespace morvel {

SeekBarInput::SeekBarInput(Player& player, WindowModel& ui, PlaybackState& playback)
    : player_(player), ui_(ui), playback_(playback) {}

bool SeekBarInput::loaded() const { return !player_.url().empty(); }

void SeekBarInput::jump(int x) { move_thumb(ui_, x); }

// Seeks to where the thumb stands, `seconds_early` before it. No target lies
// before the start, and one past the end lands 2 s before the end.
void SeekBarInput::seek(int seconds_early) {
  const double target = thumb_share(ui_) * player_.duration() - seconds_early;
  player_.set_position(std::max(0, static_cast<int>(std::lround(target))));
  if (player_.duration() < player_.position()) player_.set_position(std::max(0, player_.duration() - 2));
}

void SeekBarInput::track_press(int button, int x) {
  if (button == kLeftButton && loaded()) jump(x);
}

void SeekBarInput::track_release() {
  if (loaded()) seek(0);
}

void SeekBarInput::thumb_press(int button, double root_x) {
  if (button != kLeftButton || !loaded()) return;
  playback_.thumb_held = true;
  grab_left_ = ui_.seek_thumb.rect.left;
  grab_x_ = root_x;
}

void SeekBarInput::thumb_drag(bool left_held, double root_x) {
  if (!left_held || !playback_.thumb_held || !loaded()) return;
  const int left = grab_left_ + static_cast<int>(std::lround(root_x - grab_x_));
  move_thumb(ui_, std::clamp(left, 0, thumb_run(ui_)));
}

// Exactly where it was dropped: the drag shows the place the user chose.
void SeekBarInput::thumb_release() {
  if (!playback_.thumb_held) return;
  playback_.thumb_held = false;
  if (loaded()) seek(0);
}

void SeekBarInput::played_press(int button, int x) {
  if (button == kLeftButton) jump(x);
}

void SeekBarInput::played_release() { seek(2); }

void SeekBarInput::downloaded_press(int button, int x) { played_press(button, x); }

void SeekBarInput::downloaded_release() { seek(2); }

}  // namespace morvel
