#pragma once
#include <memory>

#include "ports/timer.h"

namespace morvel {

class EngineCheck;
struct Playback;

// The main window's five timers, made in one place with their intervals, and
// the ticks that go to the parts owning them. The window builds its timers
// here and so does the tests' harness, so both run the same intervals.
class WindowTimers {
public:
  static constexpr int kMonitorIntervalMs = 1000;       // the status line and the play position
  static constexpr int kEndIntervalMs = 2000;           // what follows the end of an item
  static constexpr int kEngineCheckIntervalMs = 10;     // the engine's processes, once per enabling
  static constexpr int kLookupRetryIntervalMs = 50000;  // a failed next-episode lookup again
  static constexpr int kProgressIntervalMs = 30000;     // progress reports waiting for their server

  // The monitor, the engine check and the progress start enabled; the other two wait to be
  // switched on.
  explicit WindowTimers(TimerFactory& factory);

  // Ticks of the monitor, end, lookup retry and progress timers go to playback.
  void connect(Playback& playback);
  // Ticks of the engine-check timer go to the engine check.
  void connect(EngineCheck& check);

  std::unique_ptr<Timer> monitor_timer;
  std::unique_ptr<Timer> end_timer;
  std::unique_ptr<Timer> engine_check_timer;
  std::unique_ptr<Timer> lookup_retry_timer;
  std::unique_ptr<Timer> progress_timer;
};

}  // namespace morvel
