/*
 * Tests EngineCheck, a timer-driven step that searches the running processes for the engine's
 * player and transfer programs. It ends player processes when the setting asks, stores the engine
 * folder it finds, and starts the transfer program if it is not running. The fixture writes the
 * transfer program into a temporary folder F and connects the check to the harness timers. It
 * reads the stored folder back from the config file. Each row resets the fake process table,
 * shell, engine folder and config before one tick.
 */
#include "parts/engine/engine_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/ini_file.h"
#include "tests/fakes/window_harness.h"

namespace morvel {
namespace {

using namespace morvel::testing;
using Calls = std::vector<std::string>;
using Pids = std::vector<int>;

// The engine's folder F holds the transfer program; "/nowhere/" holds nothing.
class EngineCheckTest : public ::testing::Test {
protected:
  EngineCheckTest() {
    h.dir.write("QvodTerminal.exe", "");
    // After connecting, ticking h.engine_check() runs this check.
    h.window_timers.connect(check);
  }
  // Reads the stored folder, or "0" when nothing was stored.
  std::string qvodw() const { return ini_read(h.config_file, "S_q", "qvodw", "0"); }

  WindowHarness h;
  EngineCheck check{{.engine_dir = h.engine_dir,
                     .config_file = h.config_file,
                     .processes = h.processes,
                     .shell = h.shell,
                     .pump = h.pump,
                     .check_timer = *h.engine_check_timer}};
  const std::string F = h.dir.path() + "/";
  const std::string transfer = F + "QvodTerminal.exe";
};

// The rows show the following. With qvodqi unset or "2", player processes are ended; with "1" they
// are kept. Names match without regard to case but otherwise exactly. A player's folder is chosen
// over a transfer program's, and with two players the later one's folder is kept; a player with an
// empty path leaves the transfer program's folder. The transfer program is started only where its
// file exists and it is not already running.
TEST_F(EngineCheckTest, FindsTheFolderEndsThePlayerAndStartsTheTransferProcess) {
  struct Case {
    const char* what;
    std::vector<ProcessInfo> running;
    const char* qvodqi;   // nullptr: not set
    std::string dir_before;
    Pids ended;
    Calls started;
    std::string dir_after;
    std::string qvodw;
  };
  const std::string nowhere = "/nowhere/";
  const Case cases[] = {
      {"player ended", {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"}}, "2", "", {11},
       {transfer}, F, F},
      {"player kept", {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"}}, "1", "", {}, {transfer},
       F, F},
      {"no setting ends it", {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"}}, nullptr, "", {11},
       {transfer}, F, F},
      {"names without case", {{11, "qvodplayer.EXE", F + "qvodplayer.EXE"}}, "2", "", {11},
       {transfer}, F, F},
      {"every player", {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"},
                        {12, "QvodPlayer.exe", nowhere + "QvodPlayer.exe"}},
       "2", "", {11, 12}, {}, nowhere, nowhere},
      {"only transfer", {{12, "QvodTerminal.exe", F + "QvodTerminal.exe"}}, "2", "", {}, {}, F,
       F},
      {"transfer without case", {{12, "QVODTERMINAL.exe", F + "QVODTERMINAL.exe"}}, "2", "",
       {}, {}, F, F},
      {"player folder first", {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"},
                               {12, "QvodTerminal.exe", nowhere + "QvodTerminal.exe"}},
       "2", "", {11}, {}, F, F},
      {"unreadable player path", {{11, "QvodPlayer.exe", ""},
                                  {12, "QvodTerminal.exe", F + "QvodTerminal.exe"}},
       "2", "", {11}, {}, F, F},
      {"nothing, nothing known", {{5, "bash", "/bin/bash"}}, "2", "", {}, {}, "", "0"},
      {"nothing, folder known", {}, "2", F, {}, {transfer}, F, F},
      {"known folder without it", {}, "2", nowhere, {}, {}, nowhere, nowhere},
      {"relative folder", {}, "2", "engine/", {}, {}, "engine/", "engine/"},
      {"similar names", {{11, "QvodPlayer.exe.old", F + "QvodPlayer.exe.old"},
                         {12, "xQvodTerminal.exe", F + "xQvodTerminal.exe"}},
       "2", "", {}, {}, "", "0"},
  };
  for (const Case& c : cases) {
    h.processes.processes = c.running;
    h.processes.terminated.clear();
    h.shell.started.clear();
    h.engine_dir = c.dir_before;
    // h is shared across rows, so removing the config clears both the qvodqi setting and the
    // stored folder.
    std::filesystem::remove(h.config_file);
    if (c.qvodqi) h.config("qvodqi", c.qvodqi);
    // Enabling allows one run, and tick returns true when it ran.
    h.engine_check().set_enabled(true);
    EXPECT_TRUE(h.engine_check().tick());
    EXPECT_EQ(h.processes.terminated, c.ended) << c.what;
    EXPECT_EQ(h.shell.started, c.started) << c.what;
    EXPECT_EQ(h.engine_dir, c.dir_after) << c.what;
    EXPECT_EQ(qvodw(), c.qvodw) << c.what;
  }
}

// A tick disables its timer, so the second tick returns false and ends nothing more.
TEST_F(EngineCheckTest, EachEnablingGivesOneCheck) {
  h.processes.processes = {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"}};
  EXPECT_TRUE(h.engine_check().tick());
  EXPECT_FALSE(h.engine_check().enabled());
  EXPECT_FALSE(h.engine_check().tick());
  EXPECT_EQ(h.processes.terminated, Pids{11});
}

// The pump's pending events run before the transfer program is started. The hook records whether
// anything had already been started, so started_before being false proves that order.
TEST_F(EngineCheckTest, PendingEventsRunBeforeTheTransferProcessStarts) {
  h.engine_dir = F;
  bool started_before = true;
  h.pump.pending = [&] { started_before = !h.shell.started.empty(); };
  check.tick();
  EXPECT_FALSE(started_before);
  EXPECT_EQ(h.shell.started, Calls{transfer});

  // With the transfer process running nothing waits.
  h.processes.processes = {{12, "QvodTerminal.exe", transfer}};
  check.tick();
  // The second tick finds the transfer program running, so the pump is not run again and its count
  // stays 1.
  EXPECT_EQ(h.pump.runs, 1);
}

// The player's folder is stored even when ending it fails and it stays in the table.
TEST_F(EngineCheckTest, APlayerThatCannotBeEndedStillTellsTheFolder) {
  h.processes.processes = {{11, "QvodPlayer.exe", F + "QvodPlayer.exe"}};
  h.processes.can_terminate = false;
  check.tick();
  EXPECT_EQ(h.processes.processes.size(), 1u);
  EXPECT_EQ(qvodw(), F);
}

}  // namespace
}  // namespace morvel
