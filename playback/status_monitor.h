#pragma once
#include "platform/clock.h"
#include "window/window_parts.h"

namespace morvel {

// The once-a-second look at the player (Timer1): status line, time label,
// seek bar, play button and cover boxes; the resume seek at the start of
// playback; the watches for the end of playback and for the next episode.
class StatusMonitor {
public:
  StatusMonitor(WindowParts& parts, const Clock& clock);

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
  void cover_boxes(int state);
  void playing(const Reading& r);
  void resume_seek(const Reading& r);
  void seek_bar(const Reading& r);
  bool notices_on() const;
  void tell_failure();

  WindowParts& parts_;
  const Clock& clock_;
  bool at_end_ = false;   // the position is in the last two seconds since an earlier tick
  int failures_told_ = 0; // failed opens of the player told so far
};

}  // namespace morvel
