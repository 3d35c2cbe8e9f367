#pragma once
#include <functional>
#include <string>

#include "parts/panes/links.h"
#include "ports/fetcher.h"
#include "ports/web_pane.h"
#include "contracts/commands.h"

namespace morvel {

class MenuModel;
class Player;
class Power;
class Timer;
class StatusText;
struct PlaybackState;

inline constexpr const char* kPowerOffRefused = "无法自动关机：系统没有允许关闭计算机";

// Getting from the playing episode to its neighbours: the next-episode lookup
// (and its retry, on the lookup retry timer), the previous / next buttons, and
// the end of playback (the end timer): play the next item of a run (see
// play_run.h), shut down, hand the next episode over, or stay ended.
// Lookups never hold the window: their outcome follows when the server
// answers, and only while the episode they were asked for still plays.
class Episodes : public EpisodeCommands {
public:
  struct Deps {
    const Player& player;             // whether the item still rests at its end
    Fetcher& inet;
    Power& power;
    const std::string& config_file;   // the next-episode switch
    const std::string& server;        // where episodes are looked up
    // A jump opens in the catalog pane, the end signal goes to the web view
    // pane.
    const WebPanes& web_panes;
    StatusText& status;
    MenuModel& menus;                 // what to do after playback
    PlaybackState& playback;
    Timer& monitor_timer;
    Timer& end_timer;
    Timer& lookup_retry_timer;
    TransportCommands& transport;     // the next item of a run plays
    WindowCommands& window;
  };
  explicit Episodes(const Deps& deps);

  // Asks the server for the episode after the playing one.
  void prepare_next_episode() override;
  // 1: the previous episode; any other value: the next one.
  void step_episode(Direction direction) override;

  void end_tick();   // end of playback, once
  void lookup_retry_tick();   // retry of a failed lookup, every second tick

  // The "播放完后" choices of the player menu.
  void choose_power_off();
  void choose_do_nothing();

private:
  // The next-episode lookup; `after` runs once its outcome is in.
  void look_up_next(std::function<void()> after);
  void next_reply(const EpisodeKey& key, int next, const std::string& reply);
  void lookup_failed();
  // After the end of an item that has no next item of a run: the next
  // episode, or resting ended.
  void follow_end();
  static std::string reply_of(const std::string& text);

  Deps deps_;
  FetchSlot next_lookup_;
  std::string next_key_;   // the episode the next-episode lookup is about
  FetchSlot jump_lookup_;
};

}  // namespace morvel
