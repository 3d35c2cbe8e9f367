#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>

#include "parts/app/hand_off.h"
#include "common/server_address.h"
#include "common/text_file.h"
#include "parts/playback/play_run.h"
#include "common/text.h"
#include "adapters/linux/mpv_player.h"
#include "adapters/linux/system_clock.h"
#include "parts/playback/playback.h"
#include "media/playback_tracker.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/test_media.h"
#include "contracts/command_relay.h"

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
  bool playing_line() { return shown(h_.status).rfind("播放中", 0) == 0; }
  // Ticks the monitor, and the end of playback once it is due, until the
  // condition holds; every status text said on the way is kept.
  bool follow_until(const std::function<bool()>& done) {
    return run_until([&] {
      h_.monitor().tick();
      if (h_.ending().enabled()) h_.ending().tick();
      if (said_.empty() || said_.back() != shown(h_.status)) said_.push_back(shown(h_.status));
      return done();
    });
  }
  bool said(const std::string& start) const {
    for (const std::string& text : said_) {
      if (text.rfind(start, 0) == 0) return true;
    }
    return false;
  }
  // A 20 s clip of which only the first 40 % of bytes are there (a download
  // cut short): its container tells 20 s, its data ends near 8 s.
  std::string cut_clip() {
    const std::string whole = folder_.file("whole.mp4"), cut = folder_.file("cut.mp4");
    if (!make_clip(whole, 20, true)) return {};
    const std::string bytes = read_file_bytes(whole).value_or("");
    write_text_file(cut, bytes.substr(0, bytes.size() * 4 / 10));
    return cut;
  }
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
  std::vector<std::string> said_;
};

TEST_F(PlaybackPlayerTest, AStopAfterTheEndStoresNoPositionAndTheButtonOffersPlay) {
  hand_off_->open_command(clip_);
  ASSERT_TRUE(tick_until([&] { return h_.ending().enabled(); })) << shown(h_.status);
  h_.ending().tick();
  EXPECT_EQ(shown(h_.status), "播放完毕");
  ASSERT_TRUE(tick_until([&] { return player_->state() == PlayerState::Ended; }));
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
      const PlayerState state = player_->state();
      return state == PlayerState::Playing || state == PlayerState::Stopped || state == PlayerState::Idle;
    }));
    EXPECT_EQ(player_->state(), PlayerState::Playing);
    ASSERT_TRUE(tick_until([&] { return playing_line(); })) << shown(h_.status);
  }
}

TEST_F(PlaybackPlayerTest, AFailedOpenSaysWhatFailedAndKeepsThePreviousPosition) {
  hand_off_->open_command(clip_);
  ASSERT_TRUE(tick_until([&] { return player_->position() >= 2; }));
  h_.monitor().tick();

  const std::string missing = folder_.file("gone.mp4");
  hand_off_->open_command(missing);
  ASSERT_TRUE(tick_until([&] { return shown(h_.status) == "打开失败：文件不存在"; }))
      << shown(h_.status);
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
      << shown(h_.status) << " at " << player_->position();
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
      << shown(h_.status) << " at " << player_->position();

  server.go_down();
  ASSERT_TRUE(tick_until([&] { return shown(h_.status).find("连接中断") == 0; }))
      << shown(h_.status);
  EXPECT_EQ(shown(h_.status).find("播放结束"), std::string::npos);
  const int kept = player_->position();
  EXPECT_GE(kept, 200);
  // The desktop's media controls read the kept place too, not 0.
  EXPECT_EQ(player_->position_us(), std::int64_t{kept} * 1000000);

  server.come_back();
  EXPECT_TRUE(tick_until([&] { return playing_line(); })) << shown(h_.status);
  playback_->transport.transport_command(kStop);
  EXPECT_GE(int_or_zero(stored(kNetList, 6)), 200) << "the position was not kept";
}

// A cut download in a run of two files: it ends where its data ends, says it
// is incomplete, and the next file of the run plays.
TEST_F(PlaybackPlayerTest, ACutLocalFileEndsWhereItsDataEndsAndTheRunGoesOn) {
  const std::string cut = cut_clip();
  ASSERT_FALSE(cut.empty());
  h_.playback.view_mode = kPlayerView;
  start_run(h_.playback, {cut, clip_});
  playback_->transport.play_file(cut);
  ASSERT_TRUE(follow_until([&] { return player_->url() == clip_ && playing_line(); }))
      << shown(h_.status) << " at " << player_->position() << " of " << player_->duration();
  EXPECT_TRUE(said("播放完毕：文件不完整，只能播放到 00:0")) << shown(h_.status);
}

// A served episode cut at 40 % whose server still answers: no lost connection
// to wait for. It ends where its data ends, says it is incomplete and goes on
// to the next episode (looked up at the end: too little was fetched before).
TEST_F(PlaybackPlayerTest, ACutServedEpisodeWhoseServerAnswersEndsAndTheNextEpisodeFollows) {
  const std::string cut = cut_clip();
  ASSERT_FALSE(cut.empty());
  FixtureServer server;
  server.serve_file("qvod/3.mp4", cut);
  const std::string address = server.base_url() + "qvod/3.mp4";
  h_.config("s_h", "2");
  h_.inet.replies[h_.server + "h.asp?id=12&v=0&v1=4"] = "第4集$" + server.base_url() + "qvod/4.mp4";
  h_.lists.net_add(12, "Show", "第3集", address, 0, 3, 0);
  PlaybackState& pb = h_.playback;
  pb.view_mode = kPlayerView;
  pb.item_src = ItemList::NetTasks;
  pb.item_key = "12";
  pb.ep_key = "12-0-3-Show";
  player_->set_url(address);
  player_->play();

  ASSERT_TRUE(follow_until([&] {
    h_.run();
    return !h_.web(2).calls.empty();
  })) << shown(h_.status) << " at " << player_->position() << " of " << player_->duration();
  EXPECT_EQ(h_.web(2).calls.back(), std::string("load ") + kEndSignal);
  EXPECT_EQ(pb.next_lookup, NextLookup::Found);
  EXPECT_TRUE(said("播放完毕：文件不完整，只能播放到 00:0")) << shown(h_.status);
  EXPECT_FALSE(said("连接中断")) << "the server answered all along";
}

// Files opened together from outside while the end of the run before is
// pending (it fires 2 s after the item arrived at its end): the new run plays
// from its first file, and on to its second.
TEST_F(PlaybackPlayerTest, ARunOpenedJustAfterAnEndPlaysFromItsFirstItem) {
  const std::string a = folder_.file("a.mp4"), x = folder_.file("x.mp4"), y = folder_.file("y.mp4");
  ASSERT_TRUE(make_clip(a, 2) && make_clip(x, 3) && make_clip(y, 2));
  hand_off_->open_list({a, clip_});
  ASSERT_TRUE(tick_until([&] { return h_.ending().enabled(); })) << shown(h_.status);

  hand_off_->open_list({x, y});
  h_.ending().tick();   // the end of a, due meanwhile
  ASSERT_TRUE(tick_until([&] { return playing_line(); })) << shown(h_.status);
  EXPECT_EQ(player_->url(), x) << "the new run lost its first item";
  ASSERT_TRUE(follow_until([&] { return player_->url() == y && playing_line(); }))
      << player_->url() << ": " << shown(h_.status);
}

// A file opened alone from outside during a run plays without neighbours; the
// run is kept, and goes on when one of its items plays again.
TEST_F(PlaybackPlayerTest, AFileOpenedAloneKeepsTheRun) {
  const std::string a = folder_.file("a.mp4"), b = folder_.file("b.mp4"), z = folder_.file("z.mp4");
  ASSERT_TRUE(make_clip(a, 2) && make_clip(b, 2) && make_clip(z, 2));
  hand_off_->open_list({a, b});
  ASSERT_TRUE(tick_until([&] { return playing_line(); })) << shown(h_.status);
  hand_off_->open_list({z});
  ASSERT_TRUE(tick_until([&] { return player_->url() == z && playing_line(); }));
  playback_->transport.play_file(a);   // as a click on it in the local list
  ASSERT_TRUE(follow_until([&] { return player_->url() == b && playing_line(); }))
      << player_->url() << ": " << shown(h_.status);
}

// An episode change (the next file of a run, a click in a list) closes the
// item playing and opens the next at once: the status line never says
// "stopped" meanwhile.
TEST_F(PlaybackPlayerTest, AnItemChangeNeverSaysStopped) {
  const std::string b = folder_.file("b.mp4");
  ASSERT_TRUE(make_clip(b, 3));
  playback_->transport.play_file(clip_);
  ASSERT_TRUE(tick_until([&] { return playing_line() && player_->position() >= 1; }));
  said_.clear();
  playback_->transport.play_file(b);
  said_.push_back(shown(h_.status));
  ASSERT_TRUE(follow_until([&] { return player_->url() == b && playing_line(); }))
      << shown(h_.status);
  for (const std::string& text : said_) EXPECT_NE(text, "已停止");
}

}  // namespace
}  // namespace morvel::testing
