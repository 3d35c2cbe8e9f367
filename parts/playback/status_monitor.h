#pragma once
#include <string>

#include "ports/player.h"
#include "contracts/commands.h"

namespace morvel {

class ProgressReports;

class Clock;
class ListFiles;
class MenuModel;
class Timer;
struct PaneState;
struct PlaybackState;
class StatusText;
struct WindowModel;

// The once-a-second look at the player (the monitor timer): status line,
// time label, seek bar, play button, cover or video and the cover's
// advertising box; the resume seek at the
// start of playback; the watches for the end of playback and for the next
// episode.
class StatusMonitor {
public:
  struct Deps {
    Player& player;
    ListFiles& lists;               // a finished item's stored position
    const std::string& config_file; // the notices switch
    WindowModel& ui;                // the seek bar and the clock it lays out
    StatusText& status;
    const MenuModel& menus;         // whether the end shuts the computer down
    PlaybackState& playback;
    const PaneState& panes;         // advertising boxes
    Timer& monitor_timer;
    Timer& end_timer;
    const Clock& clock;
    ProgressReports& progress;      // told of the start, the play and the end
    EpisodeCommands& episodes;
    WindowCommands& window;
  };
  explicit StatusMonitor(const Deps& deps);

  void tick();
  // The player reported a new state. Playback that starts uncovers the video
  // and shows the pause face at once, not at the next tick up to a second
  // later.
  void state_changed();

private:
  // What the player reported at the start of a tick, made safe to compute
  // with: no negative times, progress within 0..1000.
  struct Reading {
    int position = 0;
    int duration = 0;
    int progress = 0;
  };
  Reading read() const;
  void show_clock();
  bool end_watch(const Reading& r);
  void next_episode_watch(const Reading& r);
  void cover_boxes(PlayerState state);
  void playing(const Reading& r);
  void resume_seek(const Reading& r);
  void seek_bar(const Reading& r);
  bool notices_on() const;
  void tell_failure();
  void connection_lost(const Reading& r);

  Deps deps_;
  int lost_ticks_ = 0;    // ticks since the connection was lost (0 while not lost)
  bool at_end_ = false;   // the position is in the last two seconds since an earlier tick
  int failures_told_ = 0; // failed opens of the player told so far
  int playing_ticks_ = 0; // ticks that saw the item play (its list keeps it every 10)
};

}  // namespace morvel
