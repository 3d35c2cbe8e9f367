#pragma once
#include <functional>
#include <string>

#include "panes/links.h"
#include "window/window_parts.h"

namespace morvel {

inline constexpr const char* kPowerOffRefused = "无法自动关机：系统没有允许关闭计算机";

// Getting from the playing episode to its neighbours: the next-episode lookup
// (and its retry, Timer4), the previous / next buttons, and the end of
// playback (Timer2): shut down, hand the next episode over, or stay ended.
// Lookups never hold the window: their outcome follows when the server
// answers, and only while the episode they were asked for still plays.
class Episodes : public EpisodeCommands {
public:
  explicit Episodes(WindowParts& parts);

  // Asks the server for the episode after the playing one.
  void prepare_next_episode() override;
  // 1: the previous episode; any other value: the next one.
  void step_episode(int direction) override;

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
  static std::string reply_of(const std::string& text);

  WindowParts& parts_;
  FetchSlot next_lookup_;
  std::string next_key_;   // the episode the next-episode lookup is about
  FetchSlot jump_lookup_;
};

}  // namespace morvel
