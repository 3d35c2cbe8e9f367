/*
 * Converts between the player's position and the seek bar's pixel geometry in the window model,
 * moving the thumb, the played part and the downloaded part together.
 */
#include "parts/playback/seek_bar.h"

#include <algorithm>
#include <cmath>

namespace morvel {

int thumb_run(const WindowModel& ui) { return std::max(0, ui.seek_track.rect.width - ui.seek_thumb.rect.width); }

int thumb_at(int position, int duration, int run) {
  if (duration <= 0 || position <= 0) return 0;
  // Position 30 of 120 on a run of 200 gives a left edge of 50.
  const double left = static_cast<double>(position) / duration * run;
  return std::clamp(static_cast<int>(std::lround(left)), 0, run);
}

void move_thumb(WindowModel& ui, int left) {
  ui.seek_thumb.rect.left = left;
  ui.seek_played.rect.width = left;
}

double thumb_share(const WindowModel& ui) {
  const int run = thumb_run(ui);
  return run == 0 ? 0.0 : static_cast<double>(ui.seek_thumb.rect.left) / run;
}

void reset_seek_bar(WindowModel& ui) {
  move_thumb(ui, 0);
  ui.seek_downloaded.rect.left = 0;
  ui.seek_downloaded.rect.width = 0;
}

void show_downloaded(WindowModel& ui, int progress) {
  if (progress < 1) {
    // A left edge of -30 with no width keeps it out of sight.
    ui.seek_downloaded.rect.left = -30;
    ui.seek_downloaded.rect.width = 0;
    return;
  }
  ui.seek_downloaded.move(0, 0);
  // Progress is capped at 1000 and multiplied in long long before dividing: a 400-pixel track at
  // 250 gives 100.
  const long long width = static_cast<long long>(ui.seek_track.rect.width) * std::min(progress, 1000);
  ui.seek_downloaded.rect.width = static_cast<int>(width / 1000);
}

}  // namespace morvel
