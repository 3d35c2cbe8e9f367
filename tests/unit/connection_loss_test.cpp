/*
 * Checks connection_lost over a table of end facts, each row labelled by its what text. By these
 * rows, a network item counts as lost when it ends well before its length, fails after playing, or
 * fails or ends while tried again. A local file, an end near the end, an unknown length, a failed
 * first open and any stop do not count.
 */
#include "media/connection_loss.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(ConnectionLoss, OnlyANetworkItemEndingEarlyOrFailingAfterItPlayedIsLost) {
  struct Case {
    const char* what;
    EndFacts end;
    bool lost;
  };
  // Each row gives the end reason, three flags and two numbers. For example, Eof at 225 of 320 is
  // lost but at 315 of 320 is not, and with a length of 0 an Eof at 225 is not treated as early.
  const Case cases[] = {
      {"end of file far before the end", {EndReason::Eof, true, true, false, 225, 320}, true},
      {"end of file at the end", {EndReason::Eof, true, true, false, 315, 320}, false},
      {"end of file of an item of unknown length", {EndReason::Eof, true, true, false, 225, 0},
       false},
      {"a local file ending early", {EndReason::Eof, false, true, false, 225, 320}, false},
      {"a failure once it played", {EndReason::Failed, true, true, false, 225, 320}, true},
      {"a failed open", {EndReason::Failed, true, false, false, 0, 0}, false},
      {"a failed attempt again", {EndReason::Failed, true, false, true, 0, 0}, true},
      {"an attempt again ending at once", {EndReason::Eof, true, false, true, 0, 0}, true},
      {"a stop", {EndReason::Stopped, true, true, false, 225, 320}, false},
      {"a stop while tried again", {EndReason::Stopped, true, false, true, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(connection_lost(c.end), c.lost) << c.what;
}

}  // namespace
}  // namespace morvel
