#pragma once
#include <string>
#include <string_view>

#include "shell/window_model.h"

namespace morvel {

// Labels size themselves to their text. There is no font here, so a display
// column (counted as cut_width counts) is taken as 6 px; the view re-measures
// with the real font and re-places the labels by the same rules.
inline constexpr int kColumnPixels = 6;
int text_width(std::string_view text);

// The now-playing name, centred in the status strip.
void show_name(WindowModel& ui, const std::string& text);
// The time label, its right edge 13 px left of the player area's right edge.
void show_times(WindowModel& ui, const std::string& text);
// "position / duration" as the time label shows them.
std::string time_pair(int position, int duration);

}  // namespace morvel
