#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/text.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/private_bus.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/test_media.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

// The program started as "open with Morvel" does: a clip on the command line
// of a first start, in a folder, home and runtime folder of its own.
class PlaybackProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!can_make_media()) GTEST_SKIP() << "ffmpeg is missing: no clip to play";
    clip_ = dir_.file("clip.mp4");
    ASSERT_TRUE(make_clip(clip_, 120, true));
    // The close button quits (the question of the first close was answered).
    dir_.write("config.dll", "[S_q]\r\nts=1\r\nquit=1\r\n");
  }

  void start() {
    program_.start({clip_}, {bus_.env()});
    ASSERT_TRUE(wait_until([] { return !window_id("Morvel").empty(); }, 30s))
        << "no window appeared";
  }

  // The picture changes while the clip plays, and stays while it is paused.
  bool picture_moving() {
    const std::string before = window_picture("Morvel");
    wait_until([] { return false; }, 1500ms);
    return !before.empty() && window_picture("Morvel") != before;
  }

  // Waits until the player has played the clip to `seconds`.
  bool plays_to(double seconds) {
    return wait_until([&] { return bus_.player_position() >= seconds; }, 20s, 250ms);
  }

  // The position stored for the clip in the local play list.
  int stored_position() {
    const std::string list = dir_.read("date_f.dat");
    const auto fields = split(list.substr(0, list.find('\r')), "|");
    EXPECT_EQ(field(fields, 1), clip_);
    return int_or_zero(field(fields, 2));
  }

  UserSession session_;
  PrivateBus bus_;
  TempFolder dir_;
  std::string clip_;
  ProgramProcess program_{dir_.path(), session_};
};

TEST_F(PlaybackProgramTest, AClipOnTheCommandLineTakesSpaceAndItsPositionIsStoredOnQuit) {
  WindowManager wm;
  if (!wm.running()) GTEST_SKIP() << "no window manager to close the window with";
  start();
  ASSERT_TRUE(wait_until([&] { return picture_moving(); }, 30s)) << "the clip does not play";
  ASSERT_TRUE(plays_to(2)) << "the clip does not play on";

  ASSERT_TRUE(press_keys("Morvel", "space"));
  EXPECT_TRUE(wait_until([&] { return !picture_moving(); }, 10s)) << "Space did not pause";

  ASSERT_TRUE(press_keys("Morvel", "alt+F4"));
  ASSERT_EQ(program_.wait_exit(20s), 0) << "closing did not quit";
  EXPECT_GT(stored_position(), 0) << dir_.read("date_f.dat");
}

TEST_F(PlaybackProgramTest, SigtermWhilePlayingStoresThePosition) {
  start();
  ASSERT_TRUE(wait_until([&] { return picture_moving(); }, 30s)) << "the clip does not play";
  ASSERT_TRUE(plays_to(3)) << "the clip does not play on";

  program_.signal(SIGTERM);
  ASSERT_EQ(program_.wait_exit(20s), 0) << "the program did not end by its quit";
  EXPECT_GE(stored_position(), 2) << dir_.read("date_f.dat");
}

}  // namespace
}  // namespace morvel::testing
