#pragma once
#include <memory>

#include "app/main/view_sync.h"
#include "platform/timer.h"

namespace morvel {

// Makes timers whose ticks are followed by the view's sync, for parts that
// create their own timers.
class SyncedTimerFactory : public TimerFactory {
public:
  SyncedTimerFactory(TimerFactory& inner, AfterCallback after)
      : inner_(inner), after_(std::move(after)) {}
  std::unique_ptr<Timer> create(int interval_ms, bool enabled) override {
    return std::make_unique<SyncedTimer>(inner_.create(interval_ms, enabled), after_);
  }

private:
  TimerFactory& inner_;
  AfterCallback after_;
};

}  // namespace morvel
