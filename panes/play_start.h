#pragma once
#include <string>

#include "window/window_parts.h"

namespace morvel {

// Starts the engine's transfer process when it is not running and the engine's
// folder is known and holds it. may_read_config: the folder may be taken from
// the configuration when the engine check has not found it yet.
void start_transfer_engine(WindowParts& parts, bool may_read_config);

// Loads an item on the player, plays it and keeps the status monitor running.
void play_on_player(WindowParts& parts, const std::string& url);

}  // namespace morvel
