/*
 * Tests for PlaybackTracker, which turns what the engine reports into one PlayerState. The reports
 * are open requested, started, restarted, ended with a reason, the pause, cache and end-of-file
 * flags, and seeks. Each case builds a fresh tracker, replays a list of steps and checks the state
 * it derives. The entry numbers matter: an end naming an entry other than the current one is
 * ignored, and a Redirected end moves on to the engine's next entry. A requested seek position
 * stays pending until a restart reported after seek_began.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "media/playback_tracker.h"

namespace morvel {
namespace {

using Step = std::function<void(PlaybackTracker&)>;

// A few named steps so that the cases below read like what the engine reports.
Step open_local(std::int64_t entry) { return [=](auto& t) { t.open_requested(entry, false); }; }
// The second argument of open_requested marks a link rather than a local file; once a link has
// started, the tracker reads Connecting.
Step open_link(std::int64_t entry) { return [=](auto& t) { t.open_requested(entry, true); }; }
Step start(std::int64_t entry) { return [=](auto& t) { t.started(entry); }; }
Step restart() { return [](auto& t) { t.restarted(); }; }
Step end(std::int64_t entry, EndReason r) { return [=](auto& t) { t.ended(entry, r); }; }
Step paused(bool on) { return [=](auto& t) { t.set_paused(on); }; }
Step for_cache(bool on) { return [=](auto& t) { t.set_paused_for_cache(on); }; }
Step at_end(bool on) { return [=](auto& t) { t.set_eof_reached(on); }; }
Step stop() { return [](auto& t) { t.stop_requested(); }; }
Step refused() { return [](auto& t) { t.open_refused(); }; }

// Each row starts from a new tracker, so no state leaks between rows, and the row's label is
// streamed into any failure message.
TEST(PlaybackTracker, DerivesTheStateFromWhatTheEngineReported) {
  struct Case { const char* what; std::vector<Step> steps; PlayerState want; };
  // Rows worth noting: a user pause outranks waiting for the cache, a pause at end of file reads
  // as Ended, a failed or refused open falls back to Idle rather than Stopped, a Lost end gives
  // Reconnecting, and a restart before any started report is not taken as the picture.
  const Case cases[] = {
      {"nothing opened yet", {}, PlayerState::Idle},
      {"a local file being opened", {open_local(1)}, PlayerState::Preparing},
      {"a link being opened", {open_link(1), start(1)}, PlayerState::Connecting},
      {"playing once the picture starts", {open_local(1), start(1), restart()}, PlayerState::Playing},
      {"paused", {open_local(1), start(1), restart(), paused(true)}, PlayerState::Paused},
      {"waiting for the cache", {open_link(1), start(1), restart(), for_cache(true)},
       PlayerState::Buffering},
      {"a user pause beats the cache", {open_link(1), start(1), restart(), for_cache(true),
                                        paused(true)}, PlayerState::Paused},
      {"resting on the last picture", {open_local(1), start(1), restart(), at_end(true),
                                       paused(true)}, PlayerState::Ended},
      {"closed at its end", {open_local(1), start(1), restart(), end(1, EndReason::Eof)},
       PlayerState::Ended},
      {"stop asked, not yet done", {open_local(1), start(1), restart(), stop()}, PlayerState::Stopping},
      {"stop asked while opening", {open_link(1), stop()}, PlayerState::Stopping},
      {"stopped", {open_local(1), start(1), restart(), stop(), end(1, EndReason::Stopped)},
       PlayerState::Stopped},
      {"could not be opened", {open_local(1), start(1), end(1, EndReason::Failed)}, PlayerState::Idle},
      {"refused outright", {open_local(1), refused()}, PlayerState::Idle},
      {"its connection lost", {open_link(1), start(1), restart(), end(1, EndReason::Lost)},
       PlayerState::Reconnecting},
      {"a lost item opened again", {open_link(1), start(1), restart(), end(1, EndReason::Lost),
                                    open_link(2)}, PlayerState::Connecting},
      {"a restart before the item started is not its picture",
       {open_local(2), restart()}, PlayerState::Preparing},
      {"stop with nothing open changes nothing", {stop()}, PlayerState::Idle},
      {"opening again after the end", {open_local(1), start(1), restart(),
                                       end(1, EndReason::Eof), open_local(2)}, PlayerState::Preparing},
  };
  for (const auto& c : cases) {
    PlaybackTracker tracker;
    for (const auto& step : c.steps) step(tracker);
    EXPECT_EQ(tracker.state(), c.want) << c.what;
  }
}

// Entry 1 closes after entry 2 was requested, and that end must not finish the new item: the state
// stays Preparing and active() stays true. Only entry 2's own Failed end takes the tracker to Idle
// and inactive.
TEST(PlaybackTracker, IgnoresReportsAboutAnItemThatWasReplaced) {
  PlaybackTracker t;
  t.open_requested(1, false);
  t.started(1);
  t.restarted();
  t.open_requested(2, false);           // the program switched items
  t.ended(1, EndReason::Stopped);       // the old item closes afterwards
  EXPECT_EQ(t.state(), PlayerState::Preparing);
  EXPECT_TRUE(t.active());
  t.started(2);
  t.restarted();
  EXPECT_EQ(t.state(), PlayerState::Playing);
  t.ended(2, EndReason::Failed);
  EXPECT_EQ(t.state(), PlayerState::Idle);
  EXPECT_FALSE(t.active());
}

// Entry 1 ends Redirected, and the tracker accepts entry 2 though only 1 was requested, staying
// Connecting in between.
TEST(PlaybackTracker, FollowsTheEntriesAPlaylistAddressTurnsInto) {
  PlaybackTracker t;
  t.open_requested(1, true);
  t.started(1);
  t.ended(1, EndReason::Redirected);
  EXPECT_EQ(t.state(), PlayerState::Connecting);
  t.started(2);
  t.restarted();
  EXPECT_EQ(t.state(), PlayerState::Playing);
  t.ended(2, EndReason::Eof);
  EXPECT_EQ(t.state(), PlayerState::Ended);
}

// A restart reported before seek_began belongs to an earlier seek and leaves position 4 pending.
// With nothing open, seek_requested stores nothing, and an item's end drops any pending seek.
TEST(PlaybackTracker, AWrittenPositionReadsBackUntilTheEngineHasSought) {
  PlaybackTracker t;
  t.seek_requested(4);
  EXPECT_FALSE(t.pending_seek()) << "nothing open: nothing to seek";
  t.open_requested(1, false);
  t.started(1);
  t.restarted();
  t.seek_requested(4);
  EXPECT_EQ(t.pending_seek(), 4);
  t.restarted();  // an earlier restart, reported before this seek began
  EXPECT_EQ(t.pending_seek(), 4);
  t.seek_began();
  EXPECT_EQ(t.pending_seek(), 4);
  t.restarted();
  EXPECT_FALSE(t.pending_seek());
  t.seek_requested(2);
  t.ended(1, EndReason::Stopped);
  EXPECT_FALSE(t.pending_seek()) << "an item's end drops its seek";
}

// seek_refused drops the pending position only while the seek has not begun. After seek_began, a
// refusal is taken as a late reply, so 10 stays pending.
TEST(PlaybackTracker, ASeekTheEngineRefusedNoLongerReadsAsThePosition) {
  PlaybackTracker t;
  t.open_requested(1, true);
  t.started(1);
  t.restarted();
  t.seek_requested(30);
  t.seek_refused();
  EXPECT_FALSE(t.pending_seek()) << "a stream that cannot seek stays where it plays";
  t.seek_requested(10);
  t.seek_began();
  t.seek_refused();  // a late reply to an earlier seek: this one is under way
  EXPECT_EQ(t.pending_seek(), 10);
}

}  // namespace
}  // namespace morvel
