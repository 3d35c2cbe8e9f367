#pragma once
#include <string>

namespace morvel::testing {

// Whether the tool that makes test media (ffmpeg) is there.
bool can_make_media();

// Makes an H.264 clip of `seconds` at `path`: 320x240 at 25 pictures a
// second with sound by default; `small` makes a tiny one (160x120, 5 a
// second, no sound) whose index comes first, so a long clip served slowly
// opens at once. True when it was made.
bool make_clip(const std::string& path, int seconds, bool small = false);

}  // namespace morvel::testing
