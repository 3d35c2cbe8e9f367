#include "parts/app/window_timers.h"

#include <gtest/gtest.h>

#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using testing::FakeTimer;
using testing::PlaybackFixture;

// The timers as the window builds them and connects them to playback.
struct WindowTimersTest : PlaybackFixture, ::testing::Test {
  static FakeTimer& fake(Timer* timer) { return static_cast<FakeTimer&>(*timer); }
};

// Unarmed, a window just built watches the player and sends the progress
// reports that wait for their server; the end of an item and the retry of a
// failed lookup wait until playback arms them.
TEST_F(WindowTimersTest, AWindowJustBuiltWatchesThePlayerAndNothingEndsOrRetries) {
  playing(250, 1000);
  EXPECT_TRUE(fake(monitor_timer).tick());
  EXPECT_EQ(ui.time_label.caption, "04:10 / 16:40") << "the monitor's tick reached no monitor";
  EXPECT_TRUE(fake(window_timers.progress_timer.get()).tick());
  EXPECT_FALSE(fake(end_timer).tick()) << "an end was handled before anything ended";
  EXPECT_FALSE(fake(lookup_retry_timer).tick()) << "a lookup was retried before one failed";
}

// The engine's processes are checked as soon as the window runs, before the
// player is first watched.
TEST_F(WindowTimersTest, TheEngineIsCheckedBeforeThePlayerIsFirstWatched) {
  EXPECT_TRUE(engine_check_timer->enabled());
  EXPECT_LT(engine_check_timer->interval(), monitor_timer->interval());
}

}  // namespace
}  // namespace morvel
