#pragma once
#include <string>

#include "ports/fetcher.h"

namespace morvel {

class Player;
class ProcessTable;
class ShellLauncher;
class Timer;

// Starting an item: the engine's transfer process it may need, and the player.
class PlayStart {
public:
  struct Deps {
    Player& player;
    Fetcher& inet;   // asks the library server for an episode's subtitle files
    Timer& monitor_timer;
    ProcessTable& processes;
    ShellLauncher& shell;
    const std::string& config_file;
    std::string& engine_dir;   // "" while unknown; taken from the configuration here
  };
  explicit PlayStart(Deps deps);

  // Starts the engine's transfer process when it is not running and the engine's
  // folder is known and holds it. may_read_config: the folder may be taken from
  // the configuration when the engine check has not found it yet.
  void start_transfer_engine(bool may_read_config);

  // Loads an item on the player, plays it and keeps the status monitor running.
  // An episode served by the library gets its subtitle files once the server
  // has listed them.
  void play_on_player(const std::string& url);

private:
  void add_served_subtitles(const std::string& url);

  Deps deps_;
  FetchSlot subtitle_list_;
};

}  // namespace morvel
