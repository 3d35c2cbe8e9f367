#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/temp_folder.h"

namespace morvel::testing {

// The program's window as a user sees it on the test's display.

// The top-left corner of the program's window, or {-1, -1}.
std::pair<int, int> program_window_origin();
// A click as the user makes it, at a point of the program's window.
void click_program(int x, int y);
// Waits until the program's window is on the display.
bool program_window_shown(std::chrono::milliseconds limit);

// A rectangle of the program's window, in its own pixels.
struct WindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// How far the grey levels of a rectangle of the program's window spread: 0
// for one flat colour, about 0.12 for text on the window's dark backgrounds
// (0.045 for its search box), a picture more. -1 when there is no window.
double program_area_spread(const WindowArea& area);
// Waits until a rectangle of the window shows text or a picture (spreads
// past 0.08): what a user waits to see before the next click.
bool program_area_drawn(const WindowArea& area, std::chrono::milliseconds limit);
// Clicks the catalog's first title once the catalog shows it (the window
// as it first starts, 990 x 655), and waits for its page to show
// `first_episode`, where the page lists its first episode.
void open_first_title(const WindowArea& first_episode);
// True when the window's video area shows a picture (not one flat colour,
// not the cover that hides an unready player).
bool program_shows_picture();
void screenshot(const std::string& file);
// The fields of the first record of the program's history file (date.dat).
std::vector<std::string> first_history_record(const TempFolder& app);
// A clip of ffmpeg's test source ("testsrc2", "smptebars", ...).
void make_pattern_clip(const std::string& file, int seconds, const char* source);

}  // namespace morvel::testing
