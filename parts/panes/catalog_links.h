#pragma once
#include <functional>
#include <string>

#include "ports/fetcher.h"
#include "ports/web_pane.h"

namespace morvel {

class ListFiles;
class PlayStart;
class Timer;
class TransportCommands;
class WindowCommands;
class StatusText;
struct PlaybackState;

// Starts a fetch whose reply is handed to `done` later, from the main loop.
using StartFetch = std::function<void(const std::string& url, Fetcher::Done done)>;

// The catalog's links: looking an episode up and playing it.
class CatalogLinks {
public:
  struct Deps {
    const WebPanes& web_panes;
    StatusText& status;               // says the lookup's progress
    PlaybackState& playback;
    ListFiles& lists;
    PlayStart& start;
    Timer& monitor_timer;
    const std::string& server;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit CatalogLinks(Deps deps);

  // rodorad://id-source-episode-title: asks the server for the episode and,
  // when the reply comes, sends the resulting play link through the catalog
  // pane, whose handler plays it. The window goes on meanwhile.
  void look_up_episode(const std::string& url, const StartFetch& fetch);

  // dadavu://kind&&&address&&&title&&&name&&&id&&&source&&&episode[&&&flag]:
  // plays the episode on the player ("qvod") or in the web player page, records
  // it in the network task list and shows the player page with its episode list.
  void play_episode(const std::string& url);

private:
  Deps deps_;
};

}  // namespace morvel
