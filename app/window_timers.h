#pragma once
#include <memory>

#include "platform/timer.h"

namespace morvel {

class EngineCheck;
struct Playback;

// The main window's four timers, made in one place with their intervals, and
// the ticks that go to the parts owning them. The window builds its timers
// here and so does the tests' harness, so both run the same intervals.
class WindowTimers {
public:
  static constexpr int kMonitorIntervalMs = 1000;       // the status line and the play position
  static constexpr int kEndIntervalMs = 2000;           // what follows the end of an item
  static constexpr int kEngineCheckIntervalMs = 10;     // the engine's processes, once per enabling
  static constexpr int kLookupRetryIntervalMs = 50000;  // a failed next-episode lookup again

  // The monitor and the engine check start enabled; the other two wait to be
  // switched on.
  explicit WindowTimers(TimerFactory& factory);

  // Ticks of the monitor, end and lookup retry timers go to playback.
  void connect(Playback& playback);
  // Ticks of the engine-check timer go to the engine check.
  void connect(EngineCheck& check);

  std::unique_ptr<Timer> monitor_timer;
  std::unique_ptr<Timer> end_timer;
  std::unique_ptr<Timer> engine_check_timer;
  std::unique_ptr<Timer> lookup_retry_timer;
};

}  // namespace morvel
