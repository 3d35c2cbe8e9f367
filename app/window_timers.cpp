#include "app/window_timers.h"

#include "app/window_parts.h"
#include "engine/engine_check.h"
#include "playback/playback.h"

namespace morvel {

WindowTimers::WindowTimers(TimerFactory& factory)
    : monitor_timer(factory.create(kMonitorIntervalMs, true)),
      end_timer(factory.create(kEndIntervalMs, false)),
      engine_check_timer(factory.create(kEngineCheckIntervalMs, true)),
      lookup_retry_timer(factory.create(kLookupRetryIntervalMs, false)) {}

void WindowTimers::lend_to(WindowParts& parts) const {
  parts.timer1 = monitor_timer.get();
  parts.timer2 = end_timer.get();
  parts.timer3 = engine_check_timer.get();
  parts.timer4 = lookup_retry_timer.get();
}

void WindowTimers::connect(Playback& playback) {
  monitor_timer->on_tick([&playback] { playback.monitor.tick(); });
  end_timer->on_tick([&playback] { playback.episodes.timer2_tick(); });
  lookup_retry_timer->on_tick([&playback] { playback.episodes.timer4_tick(); });
}

void WindowTimers::connect(EngineCheck& check) {
  engine_check_timer->on_tick([&check] { check.tick(); });
}

}  // namespace morvel
