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

namespace morvel {

// The state each part owns (the window model and menus in shell/, the list
// files in lists/; playback's and the panes' beside this file).
class ListFiles;
class MenuModel;
struct PaneState;
struct PlaybackState;
struct WindowModel;

// What each subsystem of the main window offers the others. The main window
// implements the wiring; tests wire fakes.

class TransportCommands {   // playback
public:
  virtual ~TransportCommands() = default;
  virtual void transport_command(int index) = 0;
  virtual void show_view(int n) = 0;
};

class EpisodeCommands {     // playback
public:
  virtual ~EpisodeCommands() = default;
  virtual void prepare_next_episode() = 0;
  virtual void step_episode(int direction) = 0;
};

class PaneCommands {        // panes
public:
  virtual ~PaneCommands() = default;
  virtual void close_web_view() = 0;   // close the web view
  virtual void close_tv_view() = 0;   // close the TV view
};

class WindowCommands {      // shell
public:
  virtual ~WindowCommands() = default;
  virtual void press_window_button(int index) = 0;
  virtual void leave_compact() = 0;
  virtual void tray_balloon(const std::string& text) = 0;
  // Pops up one of the program's menus ("main", "catalog", "list_entry", "list",
  // "player") at the pointer.
  virtual void popup_menu(const std::string& name) = 0;
};

class QuitCommand {         // engine
public:
  virtual ~QuitCommand() = default;
  virtual void quit() = 0;
};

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
