#pragma once
#include <functional>
#include <string>

#include "app/hand_off.h"
#include "platform/instance_channel.h"
#include "shell/shell_tray.h"
#include "shell/skins.h"
#include "shell/window_settings.h"

namespace morvel {

class Player;
struct PaneState;
struct PlaybackState;
struct WindowModel;

// The desktop as the view measured it, in pixels.
struct ScreenArea {
  int work_width = 0;     // without the panels
  int work_height = 0;
  int screen_width = 0;
  int screen_height = 0;
};

// What the main window's load touches.
struct WindowLoad {
  Player& player;
  const std::string& server;   // read once the panes started: the built-in library may set it
  WindowModel& ui;
  PlaybackState& playback;
  PaneState& panes;
  InstanceChannel& channel;
  Skins& skins;
  ShellTray& tray;
  HandOff& hand_off;
  // The panes' first pages (set by the panes).
  std::function<void()> start_panes;
};

enum class LoadOutcome { Run, HandedOff };

// When another copy is running, it takes the command's item (made absolute
// against `start_folder`): true then, and this copy ends.
bool hand_to_running_copy(InstanceChannel& channel, const std::string& command,
                          const std::string& start_folder);

// The main window's load. With another copy running, the command text goes to
// it and the caller ends without showing a window. Otherwise this copy serves
// the hand-off channel, the model gets its size, skin, tabs and reset state,
// the tray icon and the player's advertising page are set, and a command-line
// item is opened. `command` is the command text; `start_folder` the folder the
// program was started in.
LoadOutcome load_main_window(WindowLoad& load, const std::string& command,
                             const std::string& start_folder, const WindowSettings& settings,
                             const ScreenArea& screen);

}  // namespace morvel
