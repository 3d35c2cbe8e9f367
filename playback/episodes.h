#pragma once
#include "app/window_parts.h"

namespace morvel {

inline constexpr const char* kPowerOffRefused = "无法自动关机：系统没有允许关闭计算机";

// Getting from the playing episode to its neighbours: the next-episode lookup
// (and its retry, Timer4), the previous / next buttons, and the end of
// playback (Timer2): shut down, hand the next episode over, or stay ended.
class Episodes : public EpisodeCommands {
public:
  explicit Episodes(WindowParts& parts);

  // Asks the server for the episode after the playing one.
  void next_prep() override;
  // 1: the previous episode; any other value: the next one.
  void ep_jump(int direction) override;

  void timer2_tick();   // end of playback, once
  void timer4_tick();   // retry of a failed lookup, every second tick

  // The "播放完后" choices of the player menu.
  void kaiqi_Click();
  void q_wu_Click();

private:
  void lookup_failed();

  WindowParts& parts_;
};

}  // namespace morvel
