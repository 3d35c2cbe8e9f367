#pragma once
#include <string>

namespace morvel {

class Player;
class WindowCommands;
struct PaneState;

// What the panes' load, error and right-click events do to the panes' state
// and the window.
class PaneEvents {
public:
  struct Deps {
    PaneState& panes;   // what the catalog shows, the advertising slots
    const Player& player;
    const std::string& server;
    WindowCommands& window;
  };
  explicit PaneEvents(Deps deps);

  // A page of the catalog finished loading: the catalog shows, unless its
  // error picture is up (only the retry button clears that).
  void catalog_loaded();
  // A catalog page failed: the error picture covers the catalog, but only
  // for the content server's pages.
  void catalog_failed(const std::string& url);
  // The pause-time and stop-time advertisement pages failed: their slots stay
  // off for the run.
  void pause_ad_failed();
  void stop_ad_failed();
  // A right click in pane n over the link href ("" when none). The browser's
  // own menu never shows; some panes show one of the program's.
  void context_menu(int pane, const std::string& href);

private:
  Deps deps_;
};

}  // namespace morvel
