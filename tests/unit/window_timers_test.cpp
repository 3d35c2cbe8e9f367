#include "parts/app/window_timers.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

using testing::FakeTimerFactory;

// Each timer runs at its interval and starts as the window needs it.
TEST(WindowTimers, EachTimerHasItsIntervalAndItsStart) {
  FakeTimerFactory factory;
  WindowTimers timers(factory);
  struct Case {
    const char* what;
    const Timer* timer;
    int interval_ms;
    bool enabled;
  };
  const Case cases[] = {
      {"monitor", timers.monitor_timer.get(), 1000, true},
      {"end of playback", timers.end_timer.get(), 2000, false},
      {"engine check", timers.engine_check_timer.get(), 10, true},
      {"lookup retry", timers.lookup_retry_timer.get(), 50000, false},
      {"progress reports waiting", timers.progress_timer.get(), 30000, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.timer->interval(), c.interval_ms) << c.what;
    EXPECT_EQ(c.timer->enabled(), c.enabled) << c.what;
  }
  EXPECT_EQ(factory.created.size(), 5u);
}

}  // namespace
}  // namespace morvel
