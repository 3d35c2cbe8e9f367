#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>

#include "app/hand_off.h"
#include "common/text.h"
#include "platform/linux/mpv_player.h"
#include "platform/linux/system_clock.h"
#include "playback/playback.h"
#include "player/playback_tracker.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/test_media.h"
#include "window/command_relay.h"

namespace morvel::testing {
namespace {

// The playback logic driving the real player as the window does: the test
// stands in for the one-second monitor timer with a tick per loop turn.
class PlaybackPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!can_make_media()) GTEST_SKIP() << "ffmpeg is missing: no clip to play";
    init_gtk();
    clip_ = folder_.file("clip.mp4");
    ASSERT_TRUE(make_clip(clip_, 6));
    window_ = std::make_unique<Gtk::Window>();
    window_->set_default_size(320, 240);
    player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{folder_.file("cache"), 1 << 20});
    window_->add(player_->widget());
    window_->show_all();
    ASSERT_TRUE(run_until([&] { return player_->widget().get_realized(); }));
    playback_ = std::make_unique<Playback>(playback_deps(h_, *player_, clock_, commands_));
    commands_.bind(playback_->transport);
    commands_.bind(playback_->episodes);
    h_.window_timers.connect(*playback_);
    hand_off_ = std::make_unique<HandOff>(HandOff::Deps{.player = *player_,
                                                        .lists = h_.lists,
                                                        .shell_state = h_.shell_state,
                                                        .playback = h_.playback,
                                                        .monitor_timer = *h_.monitor_timer,
                                                        .engine_check_timer = *h_.engine_check_timer,
                                                        .hooks = hooks_,
                                                        .transport = commands_,
                                                        .panes = h_.rec,
                                                        .window = h_.rec});
  }
  void TearDown() override {
    hand_off_.reset();
    playback_.reset();
    player_.reset();
  }

  // Ticks until the condition holds; false at the deadline.
  bool tick_until(const std::function<bool()>& done) {
    return run_until([&] {
      h_.monitor().tick();
      return done();
    });
  }
  // Plays online task 7, a 320 s clip the server sends at 30 KB a second,
  // stored at `stored` seconds, as a click on its row does.
  bool play_stored_task(FixtureServer& server, int stored) {
    const std::string long_clip = folder_.file("long.mp4");
    if (!make_clip(long_clip, 320, true)) return false;
    server.serve_file("qvod/long.mp4", long_clip, "video/mp4", 30 * 1024);
    const std::string address = server.base_url() + "qvod/long.mp4";
    h_.lists.net_add(7, "t", "n", address, 0, 1, stored);
    PlaybackState& pb = h_.playback;
    pb.view_mode = kPlayerView;
    pb.item_src = ItemList::NetTasks;
    pb.item_key = "7";
    pb.resume_pos = stored;
    pb.resume_done = false;
    player_->set_url(address);
    player_->play();
    return true;
  }
  bool playing_line() { return h_.status.text().rfind("播放中", 0) == 0; }
  std::string stored(const char* list, std::size_t i) {
    return field(split(h_.lists.list_line(list, 1), "|"), i);
  }

  TempFolder folder_;
  std::string clip_;
  std::unique_ptr<Gtk::Window> window_;
  std::unique_ptr<MpvPlayer> player_;
  WindowHarness h_;
  SystemClock clock_;
  CommandRelay commands_;
  std::unique_ptr<Playback> playback_;
  ShellHooks hooks_ = morvel::testing::quiet_shell_hooks();
  std::unique_ptr<HandOff> hand_off_;
};

TEST_F(PlaybackPlayerTest, AStopAfterTheEndStoresNoPositionAndTheButtonOffersPlay) {
  hand_off_->open_command(clip_);
  ASSERT_TRUE(tick_until([&] { return h_.ending().enabled(); })) << h_.status.text();
  h_.ending().tick();
  EXPECT_EQ(h_.status.text(), "播放完毕");
  ASSERT_TRUE(tick_until([&] { return player_->state() == kStateEnded; }));
  h_.monitor().tick();
  h_.monitor().tick();
  h_.show_state();
  EXPECT_EQ(h_.ui.transport_buttons[kPlayPause].tooltip, "播放") << "a click at the end plays";

  playback_->transport.transport_command(kStop);
  EXPECT_EQ(stored(kLocalList, 2), "0") << "a finished film starts over next time";
}

TEST_F(PlaybackPlayerTest, OpeningTheLoadedItemAgainPlaysIt) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    hand_off_->open_command(clip_);
    ASSERT_TRUE(tick_until([&] {
      const int state = player_->state();
      return state == kStatePlaying || state == kStateStopped || state == kStateIdle;
    }));
    EXPECT_EQ(player_->state(), kStatePlaying);
    ASSERT_TRUE(tick_until([&] { return playing_line(); })) << h_.status.text();
  }
}

TEST_F(PlaybackPlayerTest, AFailedOpenSaysWhatFailedAndKeepsThePreviousPosition) {
  hand_off_->open_command(clip_);
  ASSERT_TRUE(tick_until([&] { return player_->position() >= 2; }));
  h_.monitor().tick();

  const std::string missing = folder_.file("gone.mp4");
  hand_off_->open_command(missing);
  ASSERT_TRUE(tick_until([&] { return h_.status.text() == "打开失败：文件不存在"; }))
      << h_.status.text();
  EXPECT_EQ(h_.rec.log.back(), "balloon 打开失败：文件不存在");
  EXPECT_EQ(h_.lists.list_line(kLocalList, 1), "gone.mp4|" + missing + "|0") << "recorded as before";
  EXPECT_GE(int_or_zero(field(split(h_.lists.list_line(kLocalList, 2), "|"), 2)), 2)
      << "the clip left keeps its position";
}

// An online task stored at 300 s, from a server sending 30 KB a second: the
// player fetches from the stored position by range requests, so playback
// resumes there at once, and a stop stores where it went on from.
TEST_F(PlaybackPlayerTest, AnOnlineTaskResumesAtItsStoredPositionFromASlowServer) {
  FixtureServer server;
  ASSERT_TRUE(play_stored_task(server, 300));

  ASSERT_TRUE(tick_until([&] { return playing_line() && player_->position() >= 301; }))
      << h_.status.text() << " at " << player_->position();
  playback_->transport.transport_command(kStop);
  EXPECT_GE(int_or_zero(stored(kNetList, 6)), 300);
}

// The server goes away mid-film: the film has not ended. The status line says
// the connection broke, the position stays where playback stopped (a stop
// stores it, not 0), and when the server answers again the task goes on
// from there by itself.
TEST_F(PlaybackPlayerTest, AServerGoneMidFilmKeepsThePositionAndSaysTheConnectionBroke) {
  FixtureServer server;
  ASSERT_TRUE(play_stored_task(server, 200));
  ASSERT_TRUE(tick_until([&] { return playing_line() && player_->position() >= 202; }))
      << h_.status.text() << " at " << player_->position();

  server.go_down();
  ASSERT_TRUE(tick_until([&] { return h_.status.text().find("连接中断") == 0; }))
      << h_.status.text();
  EXPECT_EQ(h_.status.text().find("播放结束"), std::string::npos);
  const int kept = player_->position();
  EXPECT_GE(kept, 200);

  server.come_back();
  EXPECT_TRUE(tick_until([&] { return playing_line(); })) << h_.status.text();
  playback_->transport.transport_command(kStop);
  EXPECT_GE(int_or_zero(stored(kNetList, 6)), 200) << "the position was not kept";
}

}  // namespace
}  // namespace morvel::testing
