#pragma once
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
// True when the window's video area shows a picture (not one flat colour,
// not the cover that hides an unready player).
bool program_shows_picture();
void screenshot(const std::string& file);
// The fields of the first record of the program's history file (date.dat).
std::vector<std::string> first_history_record(const TempFolder& app);
// A clip of ffmpeg's test source ("testsrc2", "smptebars", ...).
void make_pattern_clip(const std::string& file, int seconds, const char* source);

}  // namespace morvel::testing
