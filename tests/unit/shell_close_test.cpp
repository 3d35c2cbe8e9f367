/*
 * Drives the close button and the tray icon through ShellFixture, whose quit command is the
 * harness recorder, so a quit appears as "quit" in the shared log. The ts and quit values stored
 * in S_q decide whether a close asks, quits, hides to the tray or minimises. The dialogs answer
 * questions from a queue, and a question with no queued answer counts as No.
 */
#include "parts/shell/shell_tray.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/ini_file.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

TEST(CloseButton, AsksOnceThenFollowsTheStoredAnswer) {
  struct Case {
    const char* name;
    // nullopt leaves the key out of the config entirely.
    std::optional<std::string> ts, quit;   // stored before the close; none: missing
    std::optional<bool> answer;            // none: no question expected
    bool tray;
    bool quits, shown, minimized;
    const char *ts_after, *quit_after;
  };
  // ts "3" asks once. Yes keeps quit "2" and hides the window; No stores quit "1" and quits;
  // either way ts becomes "1". quit "1.0" also quits, so the value is read as a number. Without a
  // tray the window minimises instead and ts stays "3".
  const Case cases[] = {
      {"first close, Yes", "3", "2", true, true, false, false, false, "1", "2"},
      {"first close, No", "3", "2", false, true, true, true, false, "1", "1"},
      {"quit 1", "1", "1", std::nullopt, true, true, true, false, "1", "1"},
      {"quit 2", "1", "2", std::nullopt, true, false, false, false, "1", "2"},
      {"quit 1 as 1.0", "2", "1.0", std::nullopt, true, true, true, false, "2", "1.0"},
      {"missing values", std::nullopt, std::nullopt, std::nullopt, true, false, false, false, "0",
       "0"},
      {"no tray", "1", "2", std::nullopt, false, false, true, true, "1", "2"},
      // Without any tray the question would offer what cannot be: the window
      // minimises, and the question waits for a close with a tray.
      {"first close, no tray", "3", "2", std::nullopt, false, false, true, true, "3", "2"},
  };
  for (const Case& c : cases) {
    ShellFixture f;
    f.h.tray.has_area = c.tray;
    if (c.ts) f.h.config("ts", *c.ts);
    if (c.quit) f.h.config("quit", *c.quit);
    if (c.answer) f.h.dialogs.answers.push_back(*c.answer);
    f.shell.press_window_button(kCloseButton);

    if (c.answer) {
      EXPECT_EQ(f.h.dialogs.shown,
                std::vector<std::string>{"提示： 关闭 Morvel 最小化到托盘吗？"})
          << c.name;
    } else {
      EXPECT_TRUE(f.h.dialogs.shown.empty()) << c.name;
    }
    // A quit counts only when it is the single log entry.
    EXPECT_EQ(f.h.rec.log == std::vector<std::string>{"quit"}, c.quits) << c.name;
    EXPECT_EQ(f.h.ui.shown, c.shown) << c.name;
    EXPECT_EQ(f.h.ui.minimized, c.minimized) << c.name;
    const std::string& config = f.h.config_file;
    // The default "0" lets keys that were never written be compared as well.
    EXPECT_EQ(ini_read(config, "S_q", "ts", "0"), c.ts_after) << c.name;
    EXPECT_EQ(ini_read(config, "S_q", "quit", "0"), c.quit_after) << c.name;
  }
}

TEST(CloseButton, AfterAnsweringNoTheNextCloseQuitsWithoutAsking) {
  ShellFixture f;
  f.h.config("ts", "3");
  f.shell.press_window_button(kCloseButton);   // no answer queued: No
  // The first No stored quit "1", so the second close quits without asking.
  f.shell.press_window_button(kCloseButton);
  EXPECT_EQ(f.h.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"quit", "quit"}));
}

TEST(TrayIcon, LeftClicksToggleTheWindowAndRestoreAMinimisedOne) {
  ShellFixture f;
  f.tray.add();
  ASSERT_TRUE(f.h.tray.shown);
  EXPECT_EQ(f.h.tray.tooltip, "Morvel");
  // A left click hides a visible window, and the next one shows it again through the present hook,
  // which logs "present".
  f.h.tray.left();
  EXPECT_FALSE(f.h.ui.shown);
  f.h.tray.left();
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"present"});

  // A left click restores a minimised window and shows it.
  f.h.ui.minimized = true;
  f.h.tray.left();
  EXPECT_FALSE(f.h.ui.minimized);
  EXPECT_TRUE(f.h.ui.shown);

  // A right click pops up the "main" menu with no position.
  f.h.tray.right();
  EXPECT_EQ(f.h.rec.log.back(), "popup main");
}

TEST(TrayIcon, BalloonsCarryTheTitleAndRefreshTheTipFromTheCaption) {
  ShellFixture f;
  f.tray.add();
  // A balloon is prefixed with "Morvel提示: ", and the tooltip is refreshed from the window caption
  // at the same time.
  f.h.ui.caption = "Morvel - 播放中";
  f.shell.tray_balloon("开始缓冲下一集！");
  EXPECT_EQ(f.h.tray.balloons, std::vector<std::string>{"Morvel提示: 开始缓冲下一集！"});
  EXPECT_EQ(f.h.tray.tooltip, "Morvel - 播放中");
}

}  // namespace
}  // namespace morvel
