#pragma once
#include <string>

#include "parts/engine/find_process.h"

namespace morvel {

// The engine's processes, by image name.
inline constexpr const char* kEnginePlayer = "QvodPlayer.exe";
inline constexpr const char* kEngineTerminal = "QvodTerminal.exe";

// Ends a process; true when it ended.
bool kill_process(ProcessTable& table, int pid);
// Ends the first process found by find_process, if any.
void kill_by_name(ProcessTable& table, const std::string& name);

// Clears icons that ended processes left in the notification area. Nothing to
// do here: the desktop's tray drops an icon when its owner goes away.
inline void tray_refresh() {}

}  // namespace morvel
