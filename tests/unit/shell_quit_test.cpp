/*
 * Drives QuitSequence, which stops playback, ends the engine's processes, cancels a pending fetch
 * and closes the windows, and runs only once. The fixture binds the quit command, adds a tray icon
 * and fills the process table with two engine processes beside an unrelated one. Whether the
 * engine is ended depends on the qvodk setting. The stop is sent only in player view.
 */
#include "parts/shell/quit_sequence.h"

#include <gtest/gtest.h>

#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct QuitFixture : ShellFixture {
  QuitFixture() {
    // Binding the command lets the close button reach this same sequence.
    commands.bind(quit);
    tray.add();
    h.processes.processes = {{5, "bash", ""}, {11, "QvodPlayer.exe", "/opt/q/QvodPlayer.exe"},
                             {12, "QvodTerminal.exe", "/opt/q/QvodTerminal.exe"}};
  }
  QuitSequence quit{{.playback = h.playback,
                     .transport = h.rec,
                     .processes = h.processes,
                     .inet = h.inet,
                     .config_file = h.config_file,
                     .hooks = hooks,
                     .tray = tray}};
};

TEST(Quit, StopsPlaybackEndsTheEngineCancelsTheFetchAndClosesTheWindows) {
  QuitFixture f;
  f.h.config("qvodk", "2");
  f.h.playback.view_mode = kPlayerView;
  f.h.playback.click_guard.pressed(3);   // a right press came before
  bool answered = false;
  f.h.inet.replies["http://srv.test/lib/gun.txt"] = "x||y";
  f.h.inet.fetch("http://srv.test/lib/gun.txt", [&](const std::string&) { answered = true; });
  f.quit.quit();
  // The earlier right press armed the guard; quit disarms it so the stop is not swallowed as a
  // spoiled click.
  EXPECT_FALSE(f.h.playback.click_guard.armed()) << "the stop is not swallowed";
  EXPECT_FALSE(f.h.tray.shown);
  EXPECT_EQ(f.h.rec.log,
            (std::vector<std::string>{"transport_command stop", "close_windows", "recommendation"}));
  // Both engine processes are ended in table order, and the unrelated pid 5 is left running.
  EXPECT_EQ(f.h.processes.terminated, (std::vector<int>{11, 12}));
  EXPECT_EQ(f.h.inet.cancels, 1);
  f.h.run();
  EXPECT_FALSE(answered);   // the pending reply is dropped

  // Closing the windows may come back through the close button: once is enough.
  f.quit.quit();
  // A second quit adds nothing to the log.
  EXPECT_EQ(f.h.rec.log.size(), 3u);
}

TEST(Quit, LeavesTheEngineAloneWhenTheUserChoseSo) {
  // Any of 1, 0 or a non-number leaves the engine running, unlike the 2 of the previous test.
  for (const char* qvodk : {"1", "0", "x"}) {
    QuitFixture f;
    f.h.config("qvodk", qvodk);
    f.h.playback.view_mode = kWebView;
    f.quit.quit();
    EXPECT_TRUE(f.h.processes.terminated.empty()) << qvodk;
    EXPECT_EQ(f.h.inet.cancels, 0);
    // In web view no stop is sent to the transport.
    EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"close_windows", "recommendation"}));
  }
}

TEST(Quit, TheCloseButtonQuitsThroughTheSameSequence) {
  QuitFixture f;
  f.h.config("ts", "1");
  f.h.config("quit", "1");
  f.shell.press_window_button(kCloseButton);
  EXPECT_FALSE(f.h.tray.shown);
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"close_windows", "recommendation"}));
}

}  // namespace
}  // namespace morvel
