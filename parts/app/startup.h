#pragma once
#include <string>

#include "parts/lists/list_files.h"
#include "ports/clock.h"
#include "ports/dialogs.h"
#include "ports/engine_library.h"
#include "ports/network_adapters.h"
#include "ports/shell_launcher.h"

namespace morvel {

inline constexpr const char* kEngineDownloadPage = "https://mpv.io/installation/";

struct StartupContext {
  std::string app_folder;
  EngineLibrary& engine;
  Dialogs& dialogs;
  ShellLauncher& shell;
  const NetworkAdapters& adapters;
  Clock& clock;
  ListFiles& lists;
  ListPages& pages;
};

enum class StartupOutcome { ShowWindow, Exit };

// The start before any window: engine check (asks to fetch the engine when it
// cannot be loaded, then ends), configuration first run and repair, the list
// files and their pages.
StartupOutcome run_startup(StartupContext& ctx);

}  // namespace morvel
