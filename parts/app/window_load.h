#pragma once
#include <functional>
#include <string>

#include "parts/app/hand_off.h"
#include "parts/app/hand_off_message.h"
#include "ports/instance_channel.h"
#include "parts/shell/shell_tray.h"
#include "parts/shell/skins.h"
#include "parts/shell/window_settings.h"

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

enum class LoadOutcome { Run, HandedOff, HandedOffNotRecorded, HandOffRefused };

enum class HandOffResult {
  NoRunningCopy,   // nobody serves the channel: this copy runs itself
  Taken,           // the running copy answered that it took the text
  NotRecorded,     // it opened the items but could not record them (a read-only list)
  Refused,         // a copy runs but did not take it (busy, stopped, ending)
};

// Hands the hand-off text to a running copy (one send: a copy that does not
// answer within the channel's wait is not tried again). A copy that went
// away between the look and the send counts as none.
HandOffResult hand_to_running_copy(InstanceChannel& channel, const std::string& text);

// The main window's load. With another copy running, the command text goes to
// it and the caller ends without showing a window (HandOffRefused when that
// copy did not take it, HandedOffNotRecorded when it opened the items but
// could not record them: the caller reports either). Otherwise this copy serves
// the hand-off channel, the model gets its size, skin and reset state,
// the tray icon and the player's advertising page are set, and the command
// line's items are opened (the first plays, the others join the local list).
LoadOutcome load_main_window(WindowLoad& load, const HandOffMessage& message,
                             const WindowSettings& settings, const ScreenArea& screen);

}  // namespace morvel
