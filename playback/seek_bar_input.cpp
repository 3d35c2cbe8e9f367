#include "playback/seek_bar_input.h"

#include <algorithm>
#include <cmath>

#include "playback/mouse_buttons.h"
#include "playback/seek_bar.h"

namespace morvel {

SeekBarInput::SeekBarInput(WindowParts& parts) : parts_(parts) {}

bool SeekBarInput::loaded() const { return !parts_.player->url().empty(); }

void SeekBarInput::jump(int x) { move_thumb(*parts_.ui, x); }

// Seeks to where the thumb stands, `seconds_early` before it. No target lies
// before the start, and one past the end lands 2 s before the end.
void SeekBarInput::seek(int seconds_early) {
  Player& player = *parts_.player;
  const double target = thumb_share(*parts_.ui) * player.duration() - seconds_early;
  player.set_position(std::max(0, static_cast<int>(std::lround(target))));
  if (player.duration() < player.position()) player.set_position(std::max(0, player.duration() - 2));
}

void SeekBarInput::track_press(int button, int x) {
  if (button == kLeftButton && loaded()) jump(x);
}

void SeekBarInput::track_release() {
  if (loaded()) seek(0);
}

void SeekBarInput::thumb_drag(bool left_held, int x) {
  if (!left_held || !loaded()) return;
  WindowModel& ui = *parts_.ui;
  move_thumb(ui, std::clamp(ui.seek_thumb.rect.left + x, 0, thumb_run(ui)));
}

void SeekBarInput::thumb_release() { seek(parts_.ui->seek_thumb.rect.left > 2 ? 2 : 0); }

void SeekBarInput::played_press(int button, int x) {
  if (button == kLeftButton) jump(x);
}

void SeekBarInput::played_release() { seek(2); }

void SeekBarInput::downloaded_press(int button, int x) { played_press(button, x); }

void SeekBarInput::downloaded_release() { seek(2); }

}  // namespace morvel
