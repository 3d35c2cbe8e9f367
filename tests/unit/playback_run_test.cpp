#include "parts/playback/play_run.h"

#include <gtest/gtest.h>

#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Transport and episodes wired together, as in the window: the end of
// playback and the previous / next buttons move through a run.
struct PlayRunTest : PlaybackFixture, ::testing::Test {
  PlayRunTest() {
    start_run(playback, {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    playback_parts.transport.play_file("/v/a.mp4");
  }
  // The playing item reaches its end and the end of playback fires.
  void ends() {
    player.enter(PlayerState::Ended);
    player.duration_ = player.position_ = 6;
    playback_parts.episodes.end_tick();
  }
  Transport& transport = playback_parts.transport;
};

TEST_F(PlayRunTest, TheItemsPlayOneAfterAnotherAndTheLastStaysEnded) {
  ends();
  EXPECT_EQ(player.url(), "/v/b.mp4");
  EXPECT_EQ(player.calls.back(), "play");
  EXPECT_EQ(playback.item_key, "/v/b.mp4");
  EXPECT_EQ(playback.now_playing.name(), "b.mp4");
  ends();
  EXPECT_EQ(player.url(), "/v/c.mp4");
  ends();
  // After the last one nothing more plays: it rests ended, as a single file.
  EXPECT_EQ(player.url(), "/v/c.mp4");
  EXPECT_EQ(player.calls.back(), "play");
  EXPECT_EQ(shown(status), "播放完毕");
  EXPECT_EQ(run_neighbour(playback, 1), nullptr);
  ASSERT_NE(run_neighbour(playback, -1), nullptr);
  EXPECT_EQ(*run_neighbour(playback, -1), "/v/b.mp4");
}

TEST_F(PlayRunTest, PreviousAndNextMoveThroughTheRunAndStopAtItsEnds) {
  transport.transport_command(kPreviousEpisode);   // nothing before the first
  EXPECT_EQ(player.url(), "/v/a.mp4");
  transport.transport_command(kNextEpisode);
  transport.transport_command(kNextEpisode);
  EXPECT_EQ(player.url(), "/v/c.mp4");
  transport.transport_command(kNextEpisode);
  EXPECT_EQ(player.url(), "/v/c.mp4");
  transport.transport_command(kPreviousEpisode);
  EXPECT_EQ(player.url(), "/v/b.mp4");
  EXPECT_EQ(lists.list_line(kLocalList, 1), "b.mp4|/v/b.mp4|0");
}

TEST_F(PlayRunTest, AnotherItemHasNoNeighboursUntilARunItemPlaysAgain) {
  playback_parts.transport.play_file("/v/other.mp4");
  EXPECT_EQ(run_neighbour(playback, 1), nullptr);
  ends();
  EXPECT_EQ(player.url(), "/v/other.mp4");
  transport.transport_command(kNextEpisode);
  EXPECT_EQ(player.url(), "/v/other.mp4");
  // Played again (from the list, say), a run item goes on from its place.
  playback_parts.transport.play_file("/v/b.mp4");
  ends();
  EXPECT_EQ(player.url(), "/v/c.mp4");
}

TEST_F(PlayRunTest, AFileGivenTwiceKeepsItsPlaceAndOneItemIsNoRun) {
  start_run(playback, {"/v/a.mp4", "/v/b.mp4", "/v/a.mp4", "/v/d.mp4"});
  playback_parts.transport.play_file("/v/a.mp4");
  ends();
  ends();
  EXPECT_EQ(player.url(), "/v/a.mp4");
  ends();
  EXPECT_EQ(player.url(), "/v/d.mp4");

  // One file opened alone (from outside, say) is no run and keeps the run.
  start_run(playback, {"/v/x.mp4"});
  EXPECT_EQ(playback.run.size(), 4u);
  PlaybackState fresh;
  start_run(fresh, {"/v/a.mp4"});
  EXPECT_TRUE(fresh.run.empty());
}

// A new run opened while the end of an item of the run before is pending (the
// end fires 2 s after the item arrived there): the new run's first item
// plays, the stale end steps nothing.
TEST_F(PlayRunTest, APendingEndDoesNotStepARunOpenedMeanwhile) {
  player.duration_ = player.position_ = 6;
  player.enter(PlayerState::Ended);
  end_timer->set_enabled(true);
  start_run(playback, {"/v/x.mp4", "/v/y.mp4"});
  transport.play_file("/v/x.mp4");
  ASSERT_EQ(player.state(), PlayerState::Preparing);
  playback_parts.episodes.end_tick();
  EXPECT_EQ(player.url(), "/v/x.mp4");
  EXPECT_FALSE(ending().enabled());
  ends();
  EXPECT_EQ(player.url(), "/v/y.mp4");
}

TEST_F(PlayRunTest, ShutdownAfterPlaybackWaitsForTheLastItem) {
  menus.check_only("power_off");
  ends();
  EXPECT_EQ(player.url(), "/v/b.mp4");
  EXPECT_TRUE(power.requests.empty());
  ends();
  ends();
  EXPECT_EQ(power.requests.size(), 1u);
}

}  // namespace
}  // namespace morvel
