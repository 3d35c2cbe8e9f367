#pragma once
#include "window/window_parts.h"

namespace morvel {

// Keeps the engine's outside processes the way the program wants them: finds
// the engine's folder from a running stand-alone player (QvodPlayer.exe) or
// transfer process (QvodTerminal.exe), ends the stand-alone player unless the
// user allows it (S_q/qvodqi "1"), starts the transfer process when it is not
// running and records the folder (S_q/qvodw).
//
// With libmpv inside the program none of these processes exists in normal
// use: the check then finds nothing, starts nothing and writes nothing.
class EngineCheck {
public:
  explicit EngineCheck(WindowParts& parts);

  // The tick of the engine-check timer (engine_check_timer). It switches the timer off
  // first, so each enabling (load, hand-off) gives exactly one check.
  void tick();

private:
  WindowParts& parts_;
};

}  // namespace morvel
