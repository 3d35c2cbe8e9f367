#pragma once
#include <string>

#include "ports/web_pane.h"

namespace morvel {

class Timer;
struct PlaybackState;

// The web player (or the end of playback) reports that the item has played
// to its end: the status monitor runs again and, when the user wants the next
// episode played, the prepared next episode starts, or the title's episode
// page is asked to start it.
class EndSignal {
public:
  struct Deps {
    const WebPanes& web_panes;
    const PlaybackState& playback;
    Timer& monitor_timer;
    const std::string& config_file;
    const std::string& server;
  };
  explicit EndSignal(Deps deps);

  void arrived();

private:
  Deps deps_;
};

}  // namespace morvel
