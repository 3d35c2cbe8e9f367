#pragma once
#include <string>
#include <string_view>

#include "parts/shell/window_model.h"

namespace morvel {

// Labels size themselves to their text. There is no font here, so a display
// column (counted as cut_width counts: a wide character is two) is taken as
// 7 px, which the view's 8-point label font never exceeds.
inline constexpr int kStripColumnPx = 7;
int text_width(std::string_view text);

// The now-playing caption, centred in the status strip bo_zt and cut (ending
// in "…") to the room between the status line and the time label, which each
// keep kStripSideColumns on their side.
inline constexpr int kStripSideColumns = 26;
// (The state view calls it in the sync with the playing item's name.)
void show_now_playing(WindowModel& ui, const std::string& caption);
// Cuts and centres the now-playing text again for the strip's width.
void fit_now_playing(WindowModel& ui);
// The time label, its right edge 13 px left of the player area's right edge.
void show_times(WindowModel& ui, const std::string& text);
// "position / duration" as the time label shows them.
std::string time_pair(int position, int duration);
// The strip after playback ends: seek bar at the start, now-playing and time
// labels cleared.
void reset_play_strip(WindowModel& ui);

}  // namespace morvel
