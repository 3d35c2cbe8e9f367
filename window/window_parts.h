#pragma once
#include <array>
#include <string>

#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/fetcher.h"
#include "platform/player.h"
#include "platform/power.h"
#include "platform/process_table.h"
#include "platform/shell_launcher.h"
#include "platform/timer.h"
#include "platform/tray.h"
#include "platform/web_pane.h"
#include "window/commands.h"

namespace morvel {

// The state each part owns (the window model and menus in shell/, the list
// files in lists/; playback's and the panes' beside this file).
class ListFiles;
class MenuModel;
struct PaneState;
struct PlaybackState;
struct WindowModel;

// Everything the main window's parts share: the ports, the files, the state
// (each piece owned by the part named beside it) and the parts' commands.
struct WindowParts {
  // Ports.
  Player* player = nullptr;
  Fetcher* inet = nullptr;
  Dialogs* dialogs = nullptr;
  ShellLauncher* shell = nullptr;
  ProcessTable* processes = nullptr;
  Tray* tray = nullptr;
  Power* power = nullptr;
  EventPump* pump = nullptr;
  std::array<WebPane*, 12> web_panes{};   // by PaneSlot, from 1

  // Files.
  std::string app_folder;
  std::string config_file;
  std::string server;               // the content server's base address
  ListFiles* lists = nullptr;

  // State.
  WindowModel* ui = nullptr;        // shell
  MenuModel* menus = nullptr;       // shell
  PlaybackState* playback = nullptr;// playback
  PaneState* panes = nullptr;       // panes
  std::string engine_dir;             // engine: the engine's folder, "" while unknown

  // Timers: status monitor, end of playback, engine check, lookup retry.
  Timer* monitor_timer = nullptr;
  Timer* end_timer = nullptr;
  Timer* engine_check_timer = nullptr;
  Timer* lookup_retry_timer = nullptr;

  // Commands of the parts.
  TransportCommands* transport = nullptr;
  EpisodeCommands* episodes = nullptr;
  PaneCommands* pane_commands = nullptr;
  WindowCommands* window = nullptr;
  QuitCommand* quit = nullptr;
};

}  // namespace morvel
