/*
 * Checks find_process on a fake process table: it returns the pid of the first image name
 * containing the text with the same letter case, so lower-case qvodterminal.exe is skipped, and it
 * returns 0 for no match or empty text.
 */
#include "parts/engine/find_process.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

TEST(FindProcess, FindsTheFirstImageNameContainingTheTextWithItsLetterCase) {
  testing::FakeProcessTable table;
  table.processes = {{3, "qvodterminal.exe", ""},
                     {5, "QvodTerminal.exe", "/opt/q/QvodTerminal.exe"},
                     {8, "OldQvodTerminal.exe.bak", ""}};
  EXPECT_EQ(find_process(table, "QvodTerminal.exe"), 5);
  table.processes.erase(table.processes.begin() + 1);
  EXPECT_EQ(find_process(table, "QvodTerminal.exe"), 8);
  EXPECT_EQ(find_process(table, "QvodPlayer.exe"), 0);
  EXPECT_EQ(find_process(table, ""), 0);
}

}  // namespace
}  // namespace morvel
