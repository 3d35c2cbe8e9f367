/*
 * Tests find_process and kill_by_name against a fake process table. find_process returns the first
 * pid whose name contains the wanted name, with letter case kept, or 0 when none does.
 * kill_by_name terminates only that first match.
 */
#include "shell/processes.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

using namespace morvel::testing;

TEST(Processes, NamesAreFoundByContainmentWithLetterCase) {
  struct Case { std::vector<ProcessInfo> running; const char* name; int pid; };
  const Case cases[] = {
      {{{1, "systemd", ""}, {20, "QvodTerminal.exe", ""}}, "QvodTerminal.exe", 20},
      {{{1, "systemd", ""}, {30, "OldQvodTerminal.exe.bak", ""}}, "QvodTerminal.exe", 30},
      {{{40, "qvodterminal.exe", ""}}, "QvodTerminal.exe", 0},
      {{{50, "QvodPlayer.exe", ""}, {51, "QvodPlayer.exe", ""}}, "QvodPlayer.exe", 50},
      {{{60, "bash", ""}}, "", 0},
      {{}, "QvodPlayer.exe", 0},
  };
  for (const Case& c : cases) {
    FakeProcessTable table;
    table.processes = c.running;
    EXPECT_EQ(find_process(table, c.name), c.pid) << c.name;
  }
}

TEST(Processes, KillByNameEndsOnlyTheFirstMatch) {
  FakeProcessTable table;
  table.processes = {{7, "QvodPlayer.exe", ""}, {8, "QvodPlayer.exe", ""}, {9, "bash", ""}};
  kill_by_name(table, "QvodPlayer.exe");
  EXPECT_EQ(table.terminated, std::vector<int>{7});
  kill_by_name(table, "QvodTerminal.exe");
  // A name with no match terminates nothing more.
  EXPECT_EQ(table.terminated, std::vector<int>{7});
  table.can_terminate = false;
  EXPECT_FALSE(kill_process(table, 8));
}

}  // namespace
}  // namespace morvel
