#include "app/window_timers.h"

#include "window/window_parts.h"
#include "engine/engine_check.h"
#include "playback/playback.h"

namespace morvel {

WindowTimers::WindowTimers(TimerFactory& factory)
    : monitor_timer(factory.create(kMonitorIntervalMs, true)),
      end_timer(factory.create(kEndIntervalMs, false)),
      engine_check_timer(factory.create(kEngineCheckIntervalMs, true)),
      lookup_retry_timer(factory.create(kLookupRetryIntervalMs, false)) {}

void WindowTimers::lend_to(WindowParts& parts) const {
  parts.monitor_timer = monitor_timer.get();
  parts.end_timer = end_timer.get();
  parts.engine_check_timer = engine_check_timer.get();
  parts.lookup_retry_timer = lookup_retry_timer.get();
}

void WindowTimers::connect(Playback& playback) {
  monitor_timer->on_tick([&playback] { playback.monitor.tick(); });
  end_timer->on_tick([&playback] { playback.episodes.end_tick(); });
  lookup_retry_timer->on_tick([&playback] { playback.episodes.lookup_retry_tick(); });
}

void WindowTimers::connect(EngineCheck& check) {
  engine_check_timer->on_tick([&check] { check.tick(); });
}

}  // namespace morvel
