// Telling the desktop's answers to the window's size and place requests from
// the user's own changes.
#include "parts/shell/desktop_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvel {
namespace {

using Value = DesktopRequests::Value;

struct Case {
  const char* name;
  std::vector<Value> asked;     // each asked in turn, from {990, 655}
  std::vector<Value> reports;   // what the desktop reports, in order
  std::vector<bool> answered;   // whether each report answers a request
};

TEST(DesktopRequests, ReportsAreAnswersOrTheUsersOwnChanges) {
  const Value normal{990, 655};
  const Value held{900, 466};  // the normal size held to the compact limits: not in play here
  const std::vector<Case> cases = {
      {"the newest answer confirms all", {{393, 320}}, {{393, 320}, {393, 320}}, {true, false}},
      {"an echo of an older request after a newer one",
       {{393, 320}, {990, 655}},
       {{393, 320}, {990, 655}},
       {true, true}},
      {"the old size while the request waits (a move reported first)",
       {{393, 320}},
       {{990, 655}, {393, 320}},
       {true, true}},
      {"a size nobody asked for ends the wait",
       {{393, 320}},
       {{700, 500}, {393, 320}},
       {false, false}},
      {"nothing asked: every report is news", {}, {{990, 655}}, {false}},
  };
  for (const Case& c : cases) {
    DesktopRequests requests;
    Value current = normal;
    for (const Value& v : c.asked) {
      requests.ask(v, current, held);
      current = v;
    }
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_EQ(requests.answers(c.reports[i]), c.answered[i]) << c.name << ", report " << i;
    }
  }
}

TEST(DesktopRequests, LeavingCompactModeWaitsThroughTheOldSizeHeldToTheNewLimits) {
  // Compact 393 x 320 asked back to 990 x 655 with the normal limits: the
  // desktop may first report the place with the old size, then the old size
  // raised to the new minimum, then the size asked for.
  DesktopRequests requests;
  requests.ask({990, 655}, {393, 320}, {900, 466});
  EXPECT_TRUE(requests.answers({393, 320}));
  EXPECT_TRUE(requests.answers({900, 466}));
  EXPECT_TRUE(requests.waiting());
  EXPECT_TRUE(requests.answers({990, 655}));
  EXPECT_FALSE(requests.waiting());
  // Afterwards the user's resize to the smallest window is news.
  EXPECT_FALSE(requests.answers({900, 466}));
}

}  // namespace
}  // namespace morvel
