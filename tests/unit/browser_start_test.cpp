/*
 * Checks browsers_wait_for_picture over a table of player states and frame counts: browsers wait
 * only while the player is preparing, connecting or buffering, or is playing with no frame counted
 * yet.
 */
#include "parts/app/browser_start.h"
#include "tests/fakes/player_state_names.h"

#include <gtest/gtest.h>

#include "ports/player.h"

namespace morvel {
namespace {

TEST(BrowserStart, BrowsersWaitOnlyForAnItemOnItsWayToItsFirstPicture) {
  struct Case {
    PlayerState state;
    long frames;
    bool waits;
  } cases[] = {
      {PlayerState::Preparing, 0, true},   {PlayerState::Connecting, 0, true}, {PlayerState::Buffering, 0, true},
      {PlayerState::Playing, 0, true},     {PlayerState::Playing, 1, false},   {PlayerState::Idle, 0, false},
      {PlayerState::Stopped, 0, false},    {PlayerState::Ended, 0, false},     {PlayerState::Paused, 0, false},
      {PlayerState::Stopping, 0, false},
  };
  for (const auto& c : cases) {
    // The message names the state and frame count, so a failing row of the table can be found.
    EXPECT_EQ(browsers_wait_for_picture(c.state, c.frames), c.waits)
        << "state " << c.state << ", frames " << c.frames;
  }
}

}  // namespace
}  // namespace morvel
