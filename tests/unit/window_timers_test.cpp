#include "app/window_timers.h"

#include <gtest/gtest.h>

#include "window/window_parts.h"
#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

using testing::FakeTimerFactory;

// Each timer runs at its interval, starts as the window needs it and is the
// one the parts know under its slot.
TEST(WindowTimers, EachTimerHasItsIntervalItsStartAndItsSlot) {
  FakeTimerFactory factory;
  WindowTimers timers(factory);
  WindowParts parts;
  timers.lend_to(parts);
  struct Case {
    const char* what;
    const Timer* timer;
    const Timer* slot;
    int interval_ms;
    bool enabled;
  };
  const Case cases[] = {
      {"monitor", timers.monitor_timer.get(), parts.monitor_timer, 1000, true},
      {"end of playback", timers.end_timer.get(), parts.end_timer, 2000, false},
      {"engine check", timers.engine_check_timer.get(), parts.engine_check_timer, 10, true},
      {"lookup retry", timers.lookup_retry_timer.get(), parts.lookup_retry_timer, 50000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.slot, c.timer) << c.what;
    EXPECT_EQ(c.timer->interval(), c.interval_ms) << c.what;
    EXPECT_EQ(c.timer->enabled(), c.enabled) << c.what;
  }
  EXPECT_EQ(factory.created.size(), 4u);
}

}  // namespace
}  // namespace morvel
