#pragma once
#include <deque>
#include <string>

#include "parts/panes/catalog_links.h"
#include "parts/panes/end_signal.h"
#include "parts/panes/list_links.h"
#include "parts/panes/play_start.h"
#include "ports/fetcher.h"
#include "ports/web_pane.h"

namespace morvel {

class Dialogs;
class ListFiles;
class Player;
class ProcessTable;
class ShellLauncher;
class Timer;
class TransportCommands;
class WindowCommands;
class StatusText;
struct PaneState;
struct PlaybackState;
struct ShellState;

// The before-navigate step of the panes that carry the program's links:
//   catalog      rodorad:// and dadavu:// (anywhere in the address)
//   episodes     the same, handed whole to the catalog
//   task list    open:// and delk:// (at the start)
//   local list   the same, handed whole to the task list (and reloaded
//                after a delete)
//   TV channels  devur://
//   web view     the end signal
//   featured     a page of the server outside js/ads/ (a title's tile):
//                opened in the catalog, which shows

// A recognised link is always cancelled.
//
// Chains. A handler's navigations (and those of a lookup's reply) reach their
// pane's handler later, from the main loop. Each one carries the chain that
// asked for it: the kinds of link (lookup, play, open, ...) handled on the way.
// A link whose kind is already in its chain is cancelled and dropped, which
// keeps a link that leads back to itself (a server reply whose kind or name
// holds rodorad://, a title that rebuilds a scheme) from looping. Links clicked
// in pages start new chains.
class LinkProtocol {
public:
  struct Deps {
    const WebPanes& web_panes;
    Player& player;
    Fetcher& inet;
    Dialogs& dialogs;
    ShellLauncher& shell;
    ProcessTable& processes;
    const ShellState& shell_state;   // handed to the list links
    StatusText& status;
    PlaybackState& playback;
    PaneState& panes;
    ListFiles& lists;
    Timer& monitor_timer;
    const std::string& config_file;
    const std::string& server;
    std::string& engine_dir;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit LinkProtocol(Deps deps);

  // Whether pane n (1..11) watches for the program's links.
  static bool watches(int pane);
  void before_navigate(int pane, const std::string& url, bool& cancel);
  // The program asks pane n to navigate (seen through WatchedPane).
  void navigating(int pane, const std::string& url);

private:
  enum Action : unsigned {
    kLookup = 1u << 0,
    kPlay = 1u << 1,
    kOpen = 1u << 2,
    kDelete = 1u << 3,
    kTv = 1u << 4,
    kEnd = 1u << 5,
    kFromEpisodePane = 1u << 6,
    kFromLocalPane = 1u << 7,
    kFromFeaturedPane = 1u << 8,
  };
  struct Queued {
    int pane;
    std::string url;
    unsigned chain;
  };
  template <class Work>
  void run(Action action, bool& cancel, Work&& work);
  // The chain a navigation arriving at pane n belongs to.
  unsigned chain_of(int pane, const std::string& url);
  void start_lookup(const std::string& url, Fetcher::Done done);

  void catalog(const std::string& url, bool& cancel);
  void episode_pane(const std::string& url, bool& cancel);
  void local_list(const std::string& url, bool& cancel);
  void task_list(const std::string& url, bool& cancel);
  void tv_list(const std::string& url, bool& cancel);
  void web_player(const std::string& url, bool& cancel);
  void featured(const std::string& url, bool& cancel);

  Deps deps_;
  PlayStart start_;
  CatalogLinks catalog_;
  ListLinks lists_;
  EndSignal end_;
  unsigned chain_ = 0;       // the chain being handled now
  unsigned arriving_ = 0;    // the chain of the navigation being decided
  std::deque<Queued> queued_;
  FetchSlot lookup_;         // the catalog's episode lookup waiting for its reply
};

}  // namespace morvel
