#pragma once
#include <optional>
#include <string>

#include "ports/player.h"

namespace morvel {

// The status line for a loaded player in a state other than playing (nullopt
// while playing: that line depends on more than the state).
std::optional<std::string> status_line(PlayerState state, int speed);
// The status line while playing: the transfer speed once it runs and the first
// seconds are past, else the media's bit rate; no figure while neither is
// known.
std::string playing_line(int speed, int position, int bitrate);
// What the status line and the notice say when an item could not be opened.
std::string open_failure_text(OpenFailure failure);

}  // namespace morvel
