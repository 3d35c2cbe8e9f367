#include "adapters/linux/mpv_player.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "adapters/linux/system_clock.h"
#include "parts/playback/playback.h"
#include "media/playback_tracker.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/test_media.h"
#include "contracts/command_relay.h"

namespace morvel::testing {
namespace {

namespace fs = std::filesystem;

// Bytes held in the prefetch files of a folder.
std::uintmax_t cached_bytes(const std::string& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) total += entry.file_size(ec);
  return total;
}

std::size_t file_count(const std::string& folder) {
  std::error_code ec;
  std::size_t count = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it) {
    ++count;
  }
  return count;
}

class MpvPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!can_make_media()) GTEST_SKIP() << "ffmpeg is missing: no clip to play";
    init_gtk();
    // Six seconds of picture and sound.
    clip_ = folder_.file("clip.mp4");
    ASSERT_TRUE(make_clip(clip_, 6));
    clip_bytes_ = fs::file_size(clip_);
  }

  // The player in a shown window, as the program holds it; its prefetch
  // files go to a folder of the test's own.
  MpvPlayer& show_player(std::int64_t prefetch_limit = 32 << 20) {
    window_ = std::make_unique<Gtk::Window>();
    window_->set_default_size(320, 240);
    player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{cache_dir(), prefetch_limit});
    window_->add(player_->widget());
    window_->show_all();
    EXPECT_TRUE(run_until([&] { return player_->widget().get_realized(); }));
    return *player_;
  }

  std::string cache_dir() const { return folder_.file("cache"); }

  TempFolder folder_;
  std::string clip_;
  std::uintmax_t clip_bytes_ = 0;
  std::unique_ptr<Gtk::Window> window_;
  std::unique_ptr<MpvPlayer> player_;
};

TEST_F(MpvPlayerTest, PlaysPausesSeeksEndsAndStopsALocalClip) {
  MpvPlayer& p = show_player();
  EXPECT_EQ(p.url(), "");
  EXPECT_EQ(p.state(), PlayerState::Idle);
  p.set_url(clip_);
  EXPECT_EQ(p.state(), PlayerState::Idle) << "setting the address opens nothing";
  p.set_picture(PictureMode::Fit);
  p.set_channel(ChannelMode::LeftToBoth);
  // What the engine reports, as the window hears it.
  std::vector<PlayerState> reported;
  p.on_state_change([&] { reported.push_back(p.state()); });

  p.play();
  EXPECT_EQ(p.state(), PlayerState::Preparing);
  EXPECT_TRUE(reported.empty()) << "a call made to the player is not reported";
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing; }));
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), PlayerState::Playing) << "playback that starts is reported";
  EXPECT_EQ(p.url(), clip_);
  EXPECT_EQ(p.duration(), 6);
  EXPECT_EQ(p.progress(), 1000) << "a local file is all there";
  EXPECT_EQ(p.speed(), 0);
  ASSERT_TRUE(run_until([&] { return p.position() >= 1; })) << "the position advances";
  ASSERT_TRUE(run_until([&] { return p.frames_drawn() > 0; })) << "pictures reach the window";
  EXPECT_GT(p.bitrate(), 0);

  p.pause();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Paused; }));
  EXPECT_TRUE(run_until([&] { return reported.back() == PlayerState::Paused; }));
  const long frames = p.frames_drawn();
  p.set_position(4);
  EXPECT_EQ(p.position(), 4) << "a written position reads back at once";
  ASSERT_TRUE(run_until([&] { return p.frames_drawn() > frames; })) << "the seek shows its picture";
  EXPECT_EQ(p.position(), 4);
  EXPECT_EQ(p.state(), PlayerState::Paused);

  p.play();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Ended; }));
  EXPECT_GE(p.position(), p.duration() - 1);
  EXPECT_EQ(p.duration(), 6);

  p.play();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing; })) << "play after the end";
  EXPECT_LT(p.position(), 4) << "starts over";

  p.stop();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Stopped; }));
  EXPECT_EQ(p.position(), 0);
  EXPECT_EQ(p.duration(), 0);
  EXPECT_EQ(p.url(), clip_) << "the address stays for the next play";
}

TEST_F(MpvPlayerTest, APlayBeforeTheWindowIsShownOpensWithPicturesOnceItIs) {
  window_ = std::make_unique<Gtk::Window>();
  player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{cache_dir(), 1 << 20});
  window_->add(player_->widget());
  player_->set_url(clip_);
  player_->play();
  EXPECT_EQ(player_->state(), PlayerState::Preparing);
  window_->show_all();
  ASSERT_TRUE(run_until([&] { return player_->state() == PlayerState::Playing; }));
  EXPECT_TRUE(run_until([&] { return player_->frames_drawn() > 0; }));
}

TEST_F(MpvPlayerTest, PicturesKeepComingWhenTheVideoAreaMovesToAnotherParent) {
  window_ = std::make_unique<Gtk::Window>();
  Gtk::Box layout, first, second;
  layout.pack_start(first);
  layout.pack_start(second);
  window_->add(layout);
  player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{cache_dir(), 1 << 20});
  MpvPlayer& p = *player_;
  first.pack_start(p.widget());
  window_->show_all();
  p.set_url(clip_);
  p.play();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing && p.frames_drawn() > 0; }));
  // Leaving a parent unrealizes the area; the new one realizes it again.
  first.remove(p.widget());
  second.pack_start(p.widget());
  const long frames = p.frames_drawn();
  EXPECT_TRUE(run_until([&] { return p.frames_drawn() > frames + 5; }));
  EXPECT_EQ(p.state(), PlayerState::Playing);
  player_.reset();  // before the boxes that hold its widget
}

TEST_F(MpvPlayerTest, VolumeReadsBackWhatItKeeps) {
  MpvPlayer& p = show_player();
  EXPECT_EQ(p.volume(), 100);
  const std::pair<int, int> cases[] = {{40, 40}, {150, 100}, {-5, 0}, {100, 100}, {0, 0}};
  for (const auto& [written, kept] : cases) {
    p.set_volume(written);
    EXPECT_EQ(p.volume(), kept) << written;
  }
  p.set_mute(true);
  EXPECT_TRUE(p.mute());
}

TEST_F(MpvPlayerTest, FullScreenIsHandedToTheWindow) {
  MpvPlayer& p = show_player();
  p.set_full_screen(true);  // nobody listening yet: nothing happens
  std::vector<bool> asked;
  p.on_full_screen([&](bool on) { asked.push_back(on); });
  p.set_full_screen(true);
  p.set_full_screen(false);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(MpvPlayerTest, AServedClipReportsDownloadProgressAndSpeed) {
  FixtureServer server;
  server.serve_file("media/clip.mp4", clip_);
  MpvPlayer& p = show_player();
  p.set_url(server.base_url() + "media/clip.mp4");
  p.play();
  EXPECT_EQ(p.state(), PlayerState::Connecting);
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing; }));
  ASSERT_TRUE(run_until([&] { return p.progress() > 0; }));
  EXPECT_LE(p.progress(), 1000);
  EXPECT_GE(p.speed(), 0);
  EXPECT_FALSE(server.requests().empty());
  // The window may go first; the player then cleans up after it.
  window_.reset();
}

TEST_F(MpvPlayerTest, PrebufferFetchesAheadAndPlayReadsWhatWasFetched) {
  FixtureServer server;
  struct Case { const char* path; std::int64_t limit; bool whole; };
  const Case cases[] = {
      {"next/whole.mp4", 32 << 20, true},   // the limit holds the whole clip
      {"next/start.mp4", 16 << 10, false},  // only its start: the rest comes by range requests
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.serve_file(c.path, clip_);
    server.clear_requests();
    MpvPlayer& p = show_player(c.limit);
    const std::string url = server.base_url() + c.path;
    const std::uintmax_t want = c.whole ? clip_bytes_ : static_cast<std::uintmax_t>(c.limit);

    p.prebuffer(url);
    ASSERT_TRUE(run_until([&] { return cached_bytes(cache_dir()) == want; }));
    EXPECT_EQ(server.requests(), std::vector<std::string>{c.path});
    EXPECT_EQ(p.state(), PlayerState::Idle) << "fetching ahead plays nothing";

    server.clear_requests();
    p.set_url(url);
    p.play();
    ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing; }));
    ASSERT_TRUE(run_until([&] { return p.position() >= 1; }));
    EXPECT_EQ(file_count(cache_dir()), 0u) << "the part was handed over, its file removed";
    if (c.whole) {
      EXPECT_EQ(server.requests(), std::vector<std::string>{c.path}) << "a look at the file only";
    } else {
      EXPECT_GT(server.requests().size(), 1u) << "the rest by range requests";
    }
  }
}

// The next episode was fetched ahead, then replaced on the server by another
// copy under the same address: the new copy plays, not the part of the old.
TEST_F(MpvPlayerTest, APrebufferOfAFileReplacedSinceIsNotPlayed) {
  FixtureServer server;
  const std::string other = folder_.file("other.mp4");
  ASSERT_TRUE(make_clip(other, 3, true));
  server.serve_file("next/e2.mp4", clip_);
  MpvPlayer& p = show_player();
  const std::string url = server.base_url() + "next/e2.mp4";
  p.prebuffer(url);
  ASSERT_TRUE(run_until([&] { return cached_bytes(cache_dir()) == clip_bytes_; }));

  server.serve_file("next/e2.mp4", other);
  p.set_url(url);
  p.play();
  ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing && p.duration() > 0; }));
  EXPECT_EQ(p.duration(), 3) << "the old copy played";
}

TEST_F(MpvPlayerTest, PrefetchFilesGoWithThePlayerAndWithADeadRun) {
  FixtureServer server;
  server.serve_file("next.mp4", clip_);
  // A file left by a run that died: its process is gone.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  fs::create_directories(cache_dir());
  const std::string stale = cache_dir() + "/prefetch-" + std::to_string(dead) + "-1.part";
  folder_.write("cache/prefetch-" + std::to_string(dead) + "-1.part", "left over");
  folder_.write("cache/notes.txt", "not ours");

  MpvPlayer& p = show_player();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(cache_dir() + "/notes.txt"));
  p.prebuffer(server.base_url() + "next.mp4");
  ASSERT_TRUE(run_until([&] { return cached_bytes(cache_dir()) > 9; }));
  player_.reset();
  EXPECT_EQ(file_count(cache_dir()), 1u) << "only the file that is not the player's stays";
}

}  // namespace
}  // namespace morvel::testing

namespace morvel::testing {
namespace {

// The status monitor driving the real player through a short clip: it shows
// the playing status and time, and its end watch arms the end of playback,
// which then says the item is over and stores no resume position.
TEST_F(MpvPlayerTest, TheStatusMonitorFollowsTheClipToItsEnd) {
  MpvPlayer& p = show_player();
  WindowHarness h;
  SystemClock clock;
  CommandRelay commands;
  Playback playback(playback_deps(h, p, clock, commands));
  commands.bind(playback.transport);
  commands.bind(playback.episodes);
  h.window_timers.connect(playback);
  h.playback.view_mode = kPlayerView;
  h.lists.local_add("clip.mp4", clip_, 0);
  h.lists.local_pos(clip_, 120);  // a position saved by an earlier stop
  h.playback.item_src = ItemList::Local;
  h.playback.item_key = clip_;
  p.set_url(clip_);
  p.play();

  // The test stands in for the one-second timer: a tick per loop turn.
  bool saw_playing = false;
  ASSERT_TRUE(run_until([&] {
    h.monitor().tick();
    if (shown(h.status).rfind("播放中(", 0) == 0) saw_playing = true;
    return h.ending().enabled();
  })) << "the end watch never fired; status " << shown(h.status);
  EXPECT_TRUE(saw_playing);
  EXPECT_NE(shown(h.ui.time_label.caption).find(" / 00:06"), std::string::npos) << h.ui.time_label.caption;

  h.ending().tick();
  EXPECT_EQ(shown(h.status), "播放完毕");
  EXPECT_EQ(h.lists.list_line(kLocalList, 1), "clip.mp4|" + clip_ + "|0");
}

}  // namespace
}  // namespace morvel::testing

namespace morvel::testing {
namespace {

// Auto-advance as the program does it: the next episode is fetched ahead while
// one plays to its end, then opened in its place. Episodes of a series often
// have the same length, so the engine's length does not change between them:
// the player must still know it in every round (it once kept 0 now and then,
// "00:10 / 00:00" with the seek bar stuck).
TEST_F(MpvPlayerTest, EveryAdvanceToAnEpisodeOfTheSameLengthKnowsItsLength) {
  FixtureServer server;
  MpvPlayer& p = show_player();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const std::string path = "media/" + std::to_string(round) + ".mp4";
    server.serve_file(path, clip_);
    const std::string url = server.base_url() + path;
    if (round > 0) {
      p.prebuffer(url);
      ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Ended; }));
    }
    // As the program does: showing the player view stops the item first.
    p.stop();
    p.set_url(url);
    p.play();
    ASSERT_TRUE(run_until([&] { return p.state() == PlayerState::Playing && p.position() >= 1; }));
    EXPECT_EQ(p.duration(), 6);
    EXPECT_TRUE(p.seekable());
    EXPECT_TRUE(p.has_video());
  }
}

}  // namespace
}  // namespace morvel::testing
