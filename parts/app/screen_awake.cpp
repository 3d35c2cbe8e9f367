/*
 * Inhibits or releases the screen saver only when the wanted state changes.
 */
#include "parts/app/screen_awake.h"

namespace morvel {

void ScreenAwake::want(bool awake) {
  if (awake == held_) return;
  held_ = awake;
  if (awake) {
    saver_.inhibit(kAwakeReason);
  } else {
    saver_.release();
  }
}

}  // namespace morvel
