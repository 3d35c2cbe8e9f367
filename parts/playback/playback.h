#pragma once
#include <string>

#include "parts/playback/episodes.h"
#include "parts/playback/key_input.h"
#include "parts/playback/player_menu.h"
#include "parts/playback/progress_reports.h"
#include "parts/playback/seek_bar_input.h"
#include "parts/playback/status_monitor.h"
#include "parts/playback/track_carry.h"
#include "parts/playback/transport.h"
#include "parts/playback/volume_input.h"
#include "ports/web_pane.h"
#include "contracts/commands.h"

namespace morvel {

class Clock;
class Dialogs;
class Fetcher;
class ListFiles;
class MenuModel;
class Player;
class Power;
class Timer;
struct PaneState;
struct ShellState;
struct PlaybackState;
struct WindowModel;
class StatusText;

// The playback subsystem of the main window, all parts together. The window
// binds its command relay to `transport` and `episodes`; the window's timers
// (WindowTimers) bring it the ticks of the monitor, end and lookup retry
// timers.
struct Playback {
  struct Deps {
    Player& player;
    Fetcher& inet;
    Dialogs& dialogs;
    Power& power;
    ListFiles& lists;
    const std::string& config_file;
    const std::string& server;
    const WebPanes& web_panes;
    // For the parts that lay out controls: the seek bar, the volume slider,
    // the clock.
    WindowModel& ui;
    FootBar& foot_bar;   // the transport's: the play strip a stop resets, the tooltip box
    StatusText& status;
    MenuModel& menus;
    const ShellState& shell_state;
    PlaybackState& playback;
    const PaneState& panes;
    Timer& monitor_timer;
    Timer& end_timer;
    Timer& lookup_retry_timer;
    const Clock& clock;
    TransportCommands& transport;
    EpisodeCommands& episodes;
    PaneCommands& pane_commands;
    WindowCommands& window;
  };
  explicit Playback(const Deps& deps);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // First: the transport and the monitor report to it.
  ProgressReports progress;
  Transport transport;
  StatusMonitor monitor;
  Episodes episodes;
  SeekBarInput seek_bar;
  VolumeInput volume;
  KeyInput keys;
  TrackCarry tracks;
  PlayerMenu menu;
};

}  // namespace morvel
