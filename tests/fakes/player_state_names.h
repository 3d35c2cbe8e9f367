#pragma once
#include <ostream>

#include "ports/player.h"

namespace morvel {

// Test messages name a player state.
inline std::ostream& operator<<(std::ostream& out, PlayerState state) {
  return out << state_name(state);
}

}  // namespace morvel
