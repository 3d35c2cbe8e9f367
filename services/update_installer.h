#pragma once
#include "window/window_parts.h"

namespace morvel {

inline constexpr const char* kUpdateInstaller = "update.exe";

// Starts the update installer from the application folder when it is there
// and can run here; otherwise lets the desktop's browser fetch it from the
// server. A failure is ignored: the program quits after the offer anyway.
void run_update_installer(const WindowParts& parts);

}  // namespace morvel
