#pragma once
#include "ports/screen_saver.h"

namespace morvel {

inline constexpr const char* kAwakeReason = "Playing a video";

// Keeps the screen awake while a picture moves on the player: one inhibition
// from the moment it is wanted until it no longer is (pause, stop, end, quit).
class ScreenAwake {
public:
  explicit ScreenAwake(ScreenSaver& saver) : saver_(saver) {}
  ~ScreenAwake() { want(false); }
  ScreenAwake(const ScreenAwake&) = delete;
  ScreenAwake& operator=(const ScreenAwake&) = delete;

  void want(bool awake);
  bool held() const { return held_; }

private:
  ScreenSaver& saver_;
  bool held_ = false;
};

}  // namespace morvel
