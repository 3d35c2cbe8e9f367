#include "parts/app/browser_start.h"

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
      {kStatePreparing, 0, true},   {kStateConnecting, 0, true}, {kStateBuffering, 0, true},
      {kStatePlaying, 0, true},     {kStatePlaying, 1, false},   {kStateIdle, 0, false},
      {kStateStopped, 0, false},    {kStateEnded, 0, false},     {kStatePaused, 0, false},
      {kStateStopping, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browsers_wait_for_picture(c.state, c.frames), c.waits)
        << "state " << c.state << ", frames " << c.frames;
  }
}

}  // namespace
}  // namespace morvel
