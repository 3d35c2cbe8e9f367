/*
 * Checks that kill_by_name ends only the first process whose name matches with case, and that
 * kill_process returns false when ending is refused.
 */
#include "parts/engine/processes.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

using namespace morvel::testing;

TEST(Processes, KillByNameEndsOnlyTheFirstMatch) {
  FakeProcessTable table;
  table.processes = {{7, "QvodPlayer.exe", ""}, {8, "QvodPlayer.exe", ""}, {9, "bash", ""}};
  kill_by_name(table, "QvodPlayer.exe");
  EXPECT_EQ(table.terminated, std::vector<int>{7});
  // The lowercase name ends nothing, so this match keeps case, unlike the name search in
  // EngineCheck.
  kill_by_name(table, "qvodplayer.exe");
  kill_by_name(table, "QvodTerminal.exe");
  EXPECT_EQ(table.terminated, std::vector<int>{7});
  table.can_terminate = false;
  EXPECT_FALSE(kill_process(table, 8));
  EXPECT_FALSE(kill_process(table, 0));
}

}  // namespace
}  // namespace morvel
