#pragma once
#include <string>

#include "shell/window_model.h"

namespace morvel {

// Pixels of one display column in the status strip's 12 px font (a wide
// character takes two columns).
inline constexpr int kStripColumnPx = 6;

// Sizes the now-playing label bo_name to its caption and centres it in the
// status strip bo_zt.
void center_name_label(WindowModel& ui);
// Sets the now-playing caption and centres it.
void show_now_playing(WindowModel& ui, const std::string& caption);
// The strip after playback ends: seek bar at the start, now-playing and time
// labels cleared, the time label back at the strip's right end.
void reset_play_strip(WindowModel& ui);

}  // namespace morvel
