#pragma once
#include "parts/shell/window_model.h"

namespace morvel {

// The seek bar inside its track `seek_track`: the thumb `seek_thumb` (left edge L from 0
// to the free run), the played part `seek_played` (width L) and the downloaded part
// `seek_downloaded`.

// The thumb's free run: track width less thumb width, never negative.
int thumb_run(const WindowModel& ui);
// The thumb's left edge for a position; 0 while the duration is unknown, and
// never outside the track whatever the player reports.
int thumb_at(int position, int duration, int run);
// Moves the thumb and sizes the played part to match.
void move_thumb(WindowModel& ui, int left);
// Where the thumb stands as a share of the run (0 when there is no run).
double thumb_share(const WindowModel& ui);
// Thumb, played and downloaded parts back to the start.
void reset_seek_bar(WindowModel& ui);
// The downloaded part for a progress in tenths of a percent; out of sight
// below 1.
void show_downloaded(WindowModel& ui, int progress);

}  // namespace morvel
