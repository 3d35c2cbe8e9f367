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
  virtual void bo_but_Click(int index) = 0;
  virtual void view_set(int n) = 0;
};

class EpisodeCommands {     // playback
public:
  virtual ~EpisodeCommands() = default;
  virtual void next_prep() = 0;
  virtual void ep_jump(int direction) = 0;
};

class PaneCommands {        // panes
public:
  virtual ~PaneCommands() = default;
  virtual void ggx_Click() = 0;   // close the web view
  virtual void gtv_Click() = 0;   // close the TV view
};

class WindowCommands {      // shell
public:
  virtual ~WindowCommands() = default;
  virtual void npc_Click(int index) = 0;
  virtual void jbi_Click() = 0;
  virtual void tray_balloon(const std::string& text) = 0;
  // Pops up one of the program's menus ("r_m", "myMenu", "webc", "c_fie",
  // "qvod_m") at the pointer.
  virtual void popup_menu(const std::string& name) = 0;
};

class QuitCommand {         // engine
public:
  virtual ~QuitCommand() = default;
  virtual void ttt_v() = 0;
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
  std::array<WebPane*, 12> web{};   // Web1..Web11 at [1]..[11]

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
  std::string qvod_dir;             // engine: the engine's folder, "" while unknown

  // Timers: status monitor, end of playback, engine check, lookup retry.
  Timer* timer1 = nullptr;
  Timer* timer2 = nullptr;
  Timer* timer3 = nullptr;
  Timer* timer4 = nullptr;

  // Commands of the parts.
  TransportCommands* transport = nullptr;
  EpisodeCommands* episodes = nullptr;
  PaneCommands* pane_commands = nullptr;
  WindowCommands* window = nullptr;
  QuitCommand* quit = nullptr;
};

}  // namespace morvel
