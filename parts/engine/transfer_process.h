#pragma once
#include <string>

namespace morvel {

class ShellLauncher;

// Starts the engine's transfer process (QvodTerminal.exe) from the engine's
// folder when that folder is known and holds it. A bare name is never
// started: it would run whatever the search path offers.
void start_transfer_process(const std::string& engine_dir, ShellLauncher& shell);

}  // namespace morvel
