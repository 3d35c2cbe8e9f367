/*
 * Judges whether a network item's end is a lost connection or a real end.
 */
#include "media/connection_loss.h"

namespace morvel {

bool connection_lost(const EndFacts& end) {
  if (!end.network) return false;
  switch (end.reason) {
    case EndReason::Eof:
      // With duration 100, an end at 89 s counts as lost; one at 91 s does not.
      return end.retrying || (end.duration > 0 && end.position < end.duration - kLostBeforeEnd);
    case EndReason::Failed:
      return end.playback_began || end.retrying;
    default:
      return false;
  }
}

}  // namespace morvel
