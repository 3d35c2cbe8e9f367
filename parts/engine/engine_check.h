#pragma once
#include <string>

namespace morvel {

class EventPump;
class ProcessTable;
class ShellLauncher;
class Timer;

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
  struct Deps {
    std::string& engine_dir;          // the window's: found here, read by the others
    const std::string& config_file;
    ProcessTable& processes;
    ShellLauncher& shell;             // starts the transfer process
    EventPump& pump;
    Timer& check_timer;               // its ticks come to tick()
  };

  explicit EngineCheck(const Deps& deps);

  // The tick of the engine-check timer. It switches the timer off first, so
  // each enabling (load, hand-off) gives exactly one check.
  void tick();

private:
  Deps deps_;
};

}  // namespace morvel
