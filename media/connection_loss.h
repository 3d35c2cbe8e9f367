#pragma once
#include "media/playback_tracker.h"

namespace morvel {

// What the adapter knows when the engine closes a network item.
struct EndFacts {
  EndReason reason = EndReason::Eof;
  bool network = false;
  bool playback_began = false;  // the item had played (not a failed open)
  bool retrying = false;        // the item was being opened again after a loss
  double position = 0;          // seconds, where playback stopped
  double duration = 0;          // seconds, 0 while unknown
};

// An end of file this far (seconds) before a network item's known duration is
// a broken connection, not the end of the film.
constexpr double kLostBeforeEnd = 10;

// Whether the engine's end of a network item is a lost connection: an end of
// file well before the duration, a failure once playback had begun, or a
// failed attempt to open it again after a loss. A local file, a stop, or an
// item of unknown length ending at its end are what they say.
bool connection_lost(const EndFacts& end);

}  // namespace morvel
