/*
 * Creates the five window timers with their intervals and wires each tick to the playback or
 * engine-check part that handles it.
 */
#include "parts/app/window_timers.h"

#include "parts/engine/engine_check.h"
#include "parts/playback/playback.h"

namespace morvel {

// The second argument is true for the monitor, engine-check and progress timers, the ones the
// header says start enabled.
WindowTimers::WindowTimers(TimerFactory& factory)
    : monitor_timer(factory.create(kMonitorIntervalMs, true)),
      end_timer(factory.create(kEndIntervalMs, false)),
      engine_check_timer(factory.create(kEngineCheckIntervalMs, true)),
      lookup_retry_timer(factory.create(kLookupRetryIntervalMs, false)),
      progress_timer(factory.create(kProgressIntervalMs, true)) {}

void WindowTimers::connect(Playback& playback) {
  // The lambdas hold references, so the playback part must outlive the timers' ticks.
  monitor_timer->on_tick([&playback] {
    playback.monitor.tick();
    playback.tracks.follow();
  });
  end_timer->on_tick([&playback] { playback.episodes.end_tick(); });
  lookup_retry_timer->on_tick([&playback] { playback.episodes.lookup_retry_tick(); });
  progress_timer->on_tick([&playback] { playback.progress.send_waiting(); });
}

void WindowTimers::connect(EngineCheck& check) {
  engine_check_timer->on_tick([&check] { check.tick(); });
}

}  // namespace morvel
