#pragma once
#include "platform/clock.h"
#include "playback/episodes.h"
#include "playback/key_input.h"
#include "playback/player_menu.h"
#include "playback/seek_bar_input.h"
#include "playback/status_monitor.h"
#include "playback/transport.h"
#include "playback/volume_input.h"
#include "window/window_parts.h"

namespace morvel {

// The playback subsystem of the main window, all parts together. connect()
// offers its commands to the other parts; the window's timers (WindowTimers)
// bring it the ticks of the monitor, end and lookup retry timers.
struct Playback {
  Playback(WindowParts& parts, const Clock& clock);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  void connect();

  WindowParts& parts;
  Transport transport;
  StatusMonitor monitor;
  Episodes episodes;
  SeekBarInput seek_bar;
  VolumeInput volume;
  KeyInput keys;
  PlayerMenu menu;
};

}  // namespace morvel
