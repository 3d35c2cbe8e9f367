/*
 * Decides whether the panes' browsers keep waiting: only while no frame has been drawn and the
 * player is opening, connecting or playing.
 */
#include "parts/app/browser_start.h"

#include "ports/player.h"

namespace morvel {

bool browsers_wait_for_picture(PlayerState player_state, long frames_drawn) {
  if (frames_drawn > 0) return false;
  switch (player_state) {
    case PlayerState::Playing:
    case PlayerState::Buffering:
    case PlayerState::Preparing:
    case PlayerState::Reconnecting:
    case PlayerState::Connecting:
      return true;
    default:
      return false;
  }
}

}  // namespace morvel
