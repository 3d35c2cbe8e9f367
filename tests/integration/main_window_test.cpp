// The main window as a user drives it: real input events on a display of the
// test's own (with and without a window manager) and the real geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "common/ini_file.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_window.h"
#include "tests/integration/support/x_session.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

// Title buttons, from the right edge of the window (their centres).
constexpr int kMaximise = -44;
constexpr int kCompact = -120;
constexpr int kOnTop = -144;
constexpr int kTitleRow = 16;

class WindowModes : public ::testing::TestWithParam<bool> {};

TEST_P(WindowModes, RestoreAfterMaximiseReturnsToTheSizeAndPlaceBefore) {
  ProgramWindow w(GetParam());
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const WindowGeometry screen{0, 0, kScreenWidth, kScreenHeight};
  for (int round = 0; round < 2; ++round) {
    w.click(kMaximise, kTitleRow);
    ASSERT_TRUE(w.settles_at(screen)) << "round " << round;
    w.click(kMaximise, kTitleRow);
    ASSERT_TRUE(w.settles_at(kFirstWindow)) << "round " << round;
  }
  // A double click on the title area does the same.
  const WindowGeometry g = w.geometry();
  w.x.double_click(g.left + 170, g.top + 20);
  ASSERT_TRUE(w.settles_at(screen));
  // (Elsewhere, so that the toolkit does not count a third click.)
  w.x.double_click(185, 30);
  EXPECT_TRUE(w.settles_at(kFirstWindow));
}

TEST_P(WindowModes, ACornerDragShrinksTheWindowToExactlyItsMinimum) {
  ProgramWindow w(GetParam());
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(900, 466));
  const WindowGeometry g = w.geometry();
  const int corner_x = g.left + g.width - 2;
  const int corner_y = g.top + g.height - 2;
  w.x.drag(corner_x, corner_y, corner_x - 300, corner_y - 300);
  ASSERT_TRUE(w.settles_at({g.left, g.top, 900, 466}));
  EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(900, 466));
  // The size is stored once the pointer moves on without a button, in twips
  // of whole pixels: 466 px.
  w.x.run("xdotool mousemove " + std::to_string(g.left + 400) + " " + std::to_string(g.top + 200));
  EXPECT_TRUE(wait_until(
      [&] { return ini_read(w.dir.file("config.dll"), "S_q", "h_w", "0") == "13500"; }, 10s));
  EXPECT_EQ(ini_read(w.dir.file("config.dll"), "S_q", "h_h", "0"), "6990");
}

TEST_P(WindowModes, CompactModeHasItsSizeFromAnyStateAndLeavesToTheSavedSize) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(GetParam());
  w.start({clip()});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  const auto leave_compact = [&] {
    w.click(-18, 10);  // the close mark of compact mode
    return w.settles_at(kFirstWindow) && w.x.min_size_hint(w.id) == std::make_pair(900, 466);
  };
  const auto enter_compact = [&] {
    w.click(kCompact, kTitleRow);
    return w.settles_at_size(393, 320) && w.x.min_size_hint(w.id) == std::make_pair(273, 200);
  };
  ASSERT_TRUE(enter_compact()) << "from the normal window";
  ASSERT_TRUE(leave_compact());

  w.click(kMaximise, kTitleRow);
  ASSERT_TRUE(w.settles_at({0, 0, kScreenWidth, kScreenHeight}));
  ASSERT_TRUE(enter_compact()) << "from the maximised window";
  ASSERT_TRUE(leave_compact());

  w.click(kOnTop, kTitleRow);
  ASSERT_TRUE(enter_compact()) << "from the window on top";
  EXPECT_TRUE(leave_compact());
}

TEST_P(WindowModes, LeavingCompactModeAfterMovesRestoresTheSavedSize) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(GetParam());
  w.start({clip()});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  // Moves the window as the desktop does on a user's drag.
  const auto move_to = [&](int left, int top) {
    w.x.run("xdotool windowmove " + w.id + " " + std::to_string(left) + " " +
            std::to_string(top));
    return wait_until([&] { return w.geometry().left != kFirstWindow.left; }, 15s);
  };
  // Moved before entering compact mode, while in it, and both.
  for (int round = 0; round < 3; ++round) {
    if (round != 1) {
      ASSERT_TRUE(move_to(100 + 40 * round, 80)) << "round " << round;
    }
    w.click(kCompact, kTitleRow);
    ASSERT_TRUE(w.settles_at_size(393, 320)) << "round " << round;
    if (round != 0) {
      ASSERT_TRUE(move_to(500, 400)) << "round " << round;
    }
    w.click(-18, 10);  // the close mark of compact mode
    EXPECT_TRUE(w.settles_at(kFirstWindow))
        << "round " << round << ": " << w.size().first << "x" << w.size().second;
    EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(900, 466));
  }
}

TEST_P(WindowModes, TheEdgeBandResizesOverThePagesAndTheTabs) {
  ProgramWindow w(GetParam());
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const WindowGeometry g = kFirstWindow;
  // The right edge over the side panel's list (a web page reaching the edge).
  w.click(350, 21);  // the player tab
  ASSERT_TRUE(wait_until([&] { return w.x.pixel(g.left + 100, g.top + 100) == 0x000000; }, 10s))
      << "the player page does not show";
  const int right = g.left + g.width - 2;
  w.x.drag(right, g.top + 300, right + 60, g.top + 300);
  ASSERT_TRUE(w.settles_at({g.left, g.top, g.width + 60, g.height}))
      << w.size().first << "x" << w.size().second;
  // The top edge over the tabs.
  w.x.drag(g.left + 400, g.top + 1, g.left + 400, g.top + 1 - 40);
  EXPECT_TRUE(w.settles_at({g.left, g.top - 40, g.width + 60, g.height + 40}))
      << w.size().first << "x" << w.size().second;
}

// The band shows its resize cursor over the pages and the tabs too, and a
// page beside it keeps its own cursor once the pointer leaves the band.
TEST_P(WindowModes, TheEdgeBandShowsTheResizeCursorOverThePages) {
  ProgramWindow w(GetParam());
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const WindowGeometry g = kFirstWindow;
  w.click(350, 21);  // the player tab: the side list's page reaches the right edge
  ASSERT_TRUE(wait_until([&] { return w.x.pixel(g.left + 100, g.top + 100) == 0x000000; }, 10s))
      << "the player page does not show";
  // nullptr: any cursor but a resize cursor (the theme names the arrow).
  struct Spot { int x, y; const char* cursor; };
  const Spot spots[] = {
      {g.left + g.width - 2, g.top + 300, "ew-resize"},            // over the side list's page
      {g.left + g.width - 60, g.top + 300, nullptr},            // inside that page
      {g.left + 400, g.top + 1, "ns-resize"},                      // over the tabs
      {g.left + 400, g.top + 200, nullptr},                     // the player's cover
      {g.left + g.width - 1, g.top + g.height - 1, "nwse-resize"},  // the corner
      {g.left + g.width - 60, g.top + 200, nullptr},            // the page again
  };
  for (const Spot& spot : spots) {
    // Two moves: the second one reaches whatever the first one uncovered.
    w.x.run("xdotool mousemove " + std::to_string(spot.x + 1) + " " + std::to_string(spot.y) +
            " mousemove " + std::to_string(spot.x) + " " + std::to_string(spot.y));
    const auto shows = [&] {
      const std::string name = w.x.cursor_name();
      return spot.cursor ? name == spot.cursor : name.find("resize") == std::string::npos;
    };
    EXPECT_TRUE(wait_until(shows, 3s)) << "at " << spot.x - g.left << "," << spot.y - g.top
                                       << ": " << w.x.cursor_name() << ", not "
                                       << (spot.cursor ? spot.cursor : "an arrow");
  }
}

// Full screen needs a window manager (the toolkit asks it for the state).
TEST(MainWindow, FullScreenShowsTheBarsWhileThePointerMovesAndHidesThemAtRest) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(true);
  w.start({clip()});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  w.x.double_click(kFirstWindow.left + 300, kFirstWindow.top + 200);  // on the video
  ASSERT_TRUE(w.settles_at({0, 0, kScreenWidth, kScreenHeight})) << "no full screen";
  // The status strip's background, in rows near the bottom of the screen
  // (the video's letterbox and picture have none of it).
  const auto status_shows = [&] {
    for (int y = kScreenHeight - 80; y < kScreenHeight; y += 6) {
      const std::vector<int> row = w.x.row(0, y, kScreenWidth);
      if (std::count(row.begin(), row.end(), 0x161616) > 100) return true;
    }
    return false;
  };
  const auto move_pointer = [&](int x, int y) {
    w.x.run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousemove " +
            std::to_string(x + 5) + " " + std::to_string(y + 5));
  };
  for (int round = 0; round < 2; ++round) {
    move_pointer(700, 300 + 50 * round);
    EXPECT_TRUE(wait_until(status_shows, 10s)) << "round " << round << ": the bars do not show";
    // The pointer rests: they go.
    EXPECT_TRUE(wait_until([&] { return !status_shows(); }, 15s))
        << "round " << round << ": the bars stay";
  }
  // Escape leaves full screen with the window as it was.
  w.x.key("Escape");
  EXPECT_TRUE(w.settles_at(kFirstWindow));
}

TEST_P(WindowModes, TheTvCompactModeHasItsSizeAndLeavesToTheSavedSize) {
  FixtureServer server;
  server.reply("tv/list.htm",
               "<html><body style='margin:0'><a href='devur://5' "
               "style='display:block;height:600px'>CCTV</a></body></html>",
               "text/html; charset=utf-8");
  ProgramWindow w(GetParam());
  w.dir.write("config.dll", "[Server]\r\nUrl=" + server.base_url() + "\r\n");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.click(450, 18);  // the TV tab
  // A channel of the list starts the TV view; then compact mode shows it alone.
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(990 - 2 - 202 + 100, 39 + 100);
        const auto r = server.requests();
        return std::find(r.begin(), r.end(), "tv/zevuvo.htm?5") != r.end();
      },
      30s))
      << "the channel did not start";
  w.click(kCompact, kTitleRow);
  ASSERT_TRUE(w.settles_at_size(393, 320));
  EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(273, 200));
  w.click(-18, 10);
  EXPECT_TRUE(w.settles_at(kFirstWindow));
  EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(900, 466));
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowModes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& desktop) {
                           return desktop.param ? "Openbox" : "NoManager";
                         });

TEST(MainWindow, ASavedSmallSizeOpensAtExactlyTheMinimum) {
  ProgramWindow w(false);
  w.dir.write("config.dll", "[S_q]\r\ns_size=2\r\nh_w=13500\r\nh_h=7000\r\n");
  w.start();
  EXPECT_TRUE(w.settles_at_size(900, 466)) << w.size().first << "x" << w.size().second;
  EXPECT_EQ(w.x.min_size_hint(w.id), std::make_pair(900, 466));
}

TEST(MainWindow, WithoutAWindowManagerMinimiseLeavesTheWindowWorking) {
  ProgramWindow w(false);
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.click(-68, kTitleRow);  // minimise: nothing on this desktop can
  w.click(kMaximise, kTitleRow);
  ASSERT_TRUE(w.settles_at({0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_TRUE(w.follows_pointer()) << "the title buttons were not laid out anew";
}

// The thumb's left edge in the seek bar (the window's pixels), -1 when not seen.
int thumb_left(const ProgramWindow& w) {
  const WindowGeometry g = w.geometry();
  // The seek bar runs 7 px high, 53 px above the window's bottom edge.
  const std::vector<int> row = w.x.row(g.left + 2, g.top + g.height - 50, g.width - 210);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == 0xE8E8E8) return static_cast<int>(i);
  }
  return -1;
}

// Twenty drags, each to a random point: the thumb follows the pointer and
// the film stands where it was dropped (give or take a second; 1 s is about
// 6 px of 770).
TEST(MainWindow, DraggingTheSeekThumbSeeksWhereItIsDropped) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(false);
  w.start({clip()});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  // Paused (the foot bar's play button), the thumb holds still to be taken.
  // (While playing, a tick can move it off the pointer between the reading
  // and the press: 2 of 20 presses missed it here.)
  w.click(2 + 20 + 29, 655 - 46 + 21);
  const WindowGeometry at = w.geometry();
  const auto shot = [&] { return w.x.digest(at.left + 20, at.top + 60, 200, 120); };
  ASSERT_TRUE(wait_until([&] { return shot() == shot(); }, 15s)) << "the play button did not pause";
  const WindowGeometry g = w.geometry();
  const int y = g.top + g.height - 50;
  std::srand(20);
  for (int drag = 0; drag < 20; ++drag) {
    const int target = 20 + std::rand() % 700;
    int from = -1;
    int now = -1;
    ASSERT_TRUE(wait_until([&] { return (from = thumb_left(w)) >= 0; }, 15s)) << "no thumb";
    // Taken by its middle: after a drop the film stands at a whole second,
    // and the next tick puts the thumb there, up to 3 px either way from the
    // drop point. Read before that tick, the thumb is gone from under a press
    // at its edge (taken at its right end, 1 drag in 80 pressed the track
    // beside it and the thumb stayed).
    w.x.drag(g.left + 2 + from + 5, y, g.left + 2 + target + 5, y);
    EXPECT_TRUE(wait_until(
        [&] {
          now = thumb_left(w);
          return now >= target - 7 && now <= target + 7;
        },
        5s))
        << "drag " << drag << ": the thumb is at " << now << ", dragged from " << from << " to "
        << target;
  }
}

// While the thumb is held, each move of the pointer draws it under the
// pointer at once (not one move late, and a single jump before the release),
// and the release seeks where it is drawn.
TEST(MainWindow, TheHeldSeekThumbIsDrawnUnderThePointerAtEachMove) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(false);
  w.start({clip()});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  w.click(2 + 20 + 29, 655 - 46 + 21);   // paused: the thumb holds still
  const WindowGeometry at = w.geometry();
  const auto shot = [&] { return w.x.digest(at.left + 20, at.top + 60, 200, 120); };
  ASSERT_TRUE(wait_until([&] { return shot() == shot(); }, 15s)) << "the play button did not pause";
  const WindowGeometry g = w.geometry();
  const int y = g.top + g.height - 50;
  int from = -1;
  ASSERT_TRUE(wait_until([&] { return (from = thumb_left(w)) >= 0; }, 15s)) << "no thumb";
  w.x.run("xdotool mousemove " + std::to_string(g.left + 2 + from + 5) + " " + std::to_string(y) +
          " mousedown 1");
  int now = -1;
  for (const int target : {from + 120, from + 240, from + 260, from + 400}) {
    w.x.run("xdotool mousemove " + std::to_string(g.left + 2 + target + 5) + " " +
            std::to_string(y));
    EXPECT_TRUE(wait_until(
        [&] {
          now = thumb_left(w);
          return now >= target - 2 && now <= target + 2;
        },
        3s))
        << "held and moved to " << target << ", the thumb is drawn at " << now;
  }
  w.x.run("xdotool mouseup 1");
  const int dropped = from + 400;
  EXPECT_TRUE(wait_until(
      [&] {
        now = thumb_left(w);
        return now >= dropped - 7 && now <= dropped + 7;
      },
      5s))
      << "dropped at " << dropped << ", the film went to " << now;
}

TEST(MainWindow, KeysTypedIntoAFocusedPageAreThePagesAndTheFilmPlaysOn) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  FixtureServer server;
  server.reply("",
               "<html><body><input id=q style='position:absolute;left:20px;top:20px;width:300px'"
               " oninput=\"new Image().src='/typed?v='+encodeURIComponent(this.value)\">"
               "</body></html>",
               "text/html; charset=utf-8");
  ProgramWindow w(false);
  w.dir.write("config.dll", "[Server]\r\nUrl=" + server.base_url() + "\r\n");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.hand_over(clip());
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  w.click(250, 18);  // the catalog tab
  const auto typed = [&](const std::string& value) {
    return wait_until(
        [&] {
          const auto r = server.requests();
          return std::find(r.begin(), r.end(), "typed?v=" + value) != r.end();
        },
        15s);
  };
  // The field takes the focus once the catalog has loaded.
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(2 + 60, 39 + 28);
        w.x.type("a");
        return typed("a");
      },
      30s))
      << "the catalog's field takes no keys";
  w.x.type("b cd");
  EXPECT_TRUE(typed("ab%20cd")) << "the space did not reach the field";
  w.x.key("Left Left x");
  EXPECT_TRUE(typed("ab%20xcd")) << "the arrows did not move the caret";
  w.click(350, 18);  // back to the player
  EXPECT_TRUE(w.video_moves()) << "the film stopped";
}

TEST(MainWindow, RightClicksOnTheCatalogAndOnAListRowOpenTheirMenus) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  FixtureServer server;
  server.reply("", "<html><body style='background:#fff'>catalog</body></html>",
               "text/html; charset=utf-8");
  server.serve_file("qvod/clip.mp4", clip());
  ProgramWindow w(false);
  w.dir.write("config.dll", "[Server]\r\nUrl=" + server.base_url() + "\r\n");
  // One network task, whose media the list menu's first item plays.
  const std::string media = server.base_url() + "qvod/clip.mp4";
  std::string escaped;
  for (char c : media) escaped += c == ':' ? std::string("%3A") : std::string(1, c);
  w.dir.write("date.dat", "7|clip|one|" + escaped + "|0|0|0\r\n");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const auto root_requests = [&] {
    const auto r = server.requests();
    return std::count(r.begin(), r.end(), "");
  };
  ASSERT_TRUE(wait_until([&] { return root_requests() >= 1; }, 20s));

  // The catalog: its menu shows; "刷新" reloads the page.
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(400, 300, 3);
        return wait_until([&] { return w.x.menus_shown() == 1; }, 3s);
      },
      20s))
      << "no menu over the catalog";
  const auto before = root_requests();
  w.x.key("Down Down Down Return");
  EXPECT_TRUE(wait_until([&] { return root_requests() > before; }, 15s)) << "no reload";
  EXPECT_TRUE(wait_until([&] { return w.x.menus_shown() == 0; }, 5s));

  // The task list (c.htm): a right click on the row opens the row's menu;
  // "播放选定" plays the task.
  w.click(350, 18);  // the player page with the side panel
  const int row_x = 990 - 2 - 202 + 60;
  const int row_y = 39 + 28 + 12;
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(row_x, row_y, 3);
        return wait_until([&] { return w.x.menus_shown() == 1; }, 3s);
      },
      20s))
      << "no menu over the list row";
  w.x.key("Down Return");
  EXPECT_TRUE(wait_until(
      [&] {
        const auto r = server.requests();
        return std::find(r.begin(), r.end(), "qvod/clip.mp4") != r.end();
      },
      20s))
      << "the task did not play";
}

}  // namespace
}  // namespace morvel::testing
