#pragma once
#include "window/window_parts.h"

namespace morvel {

// Starts the engine's transfer process (QvodTerminal.exe) from the engine's
// folder (parts.engine_dir) when that folder is known and holds it. A bare name
// is never started: it would run whatever the search path offers.
void start_transfer_process(WindowParts& parts);

}  // namespace morvel
