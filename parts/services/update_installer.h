#pragma once
#include <string>

namespace morvel {

class ShellLauncher;

inline constexpr const char* kUpdateInstaller = "update.exe";

// Starts the update installer from the application folder when it is there
// and can run here; otherwise lets the desktop's browser fetch it from the
// server. A failure is ignored: the program quits after the offer anyway.
void run_update_installer(const std::string& app_folder, const std::string& server,
                          ShellLauncher& shell);

}  // namespace morvel
