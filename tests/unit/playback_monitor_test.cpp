/*
 * Tests the status monitor's tick, which refreshes the status line, time label, seek bar, play
 * button, cover boxes, end watch, next-episode lookup and resume seek. MonitorTest enables the
 * monitor timer and records transport and episode commands, so their effects appear as `rec.log`
 * entries instead of being run. Button faces and box visibility are read only after show_state.
 * Many cases loop within one fixture, so several start with unload(), a tick with no url, to reset
 * what the monitor carries between ticks.
 */
#include "parts/playback/status_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "parts/playback/button_faces.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// The monitor alone: the other parts are the recorder.
struct MonitorTest : PlaybackFixture, ::testing::Test {
  MonitorTest() {
    record_transport();
    record_episodes();
    monitor_timer->set_enabled(true);
  }
  // A tick that returns false fails the test.
  void tick() { ASSERT_TRUE(monitor().tick()); }
  // A tick with nothing loaded, so the next case starts from a clean monitor.
  void unload() {
    player.url_.clear();
    tick();
  }
};

TEST_F(MonitorTest, NothingLoadedShowsTheClockAndKeepsTheDownloadedBarOutOfSight) {
  // Hour, minute and second are shown two digits each: 9, 5 and 3 give "09:05:03".
  clock.now.tm_hour = 9;
  clock.now.tm_min = 5;
  clock.now.tm_sec = 3;
  playback.playing = true;
  ui.seek_downloaded.rect.left = 0;
  tick();
  EXPECT_EQ(ui.time_label.caption, "09:05:03");
  // The label's right edge is held at 600 − 13 = 587 in the fixture's layout, whatever the
  // caption's width.
  EXPECT_EQ(ui.time_label.rect.left + ui.time_label.rect.width, 600 - 13);
  EXPECT_EQ(shown(status), "准备就绪");
  // The bar starts at 0 so that the check proves the tick moved it to −30, off the track.
  EXPECT_EQ(ui.seek_downloaded.rect.left, -30);
  show_state();
  EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "播放");
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace);
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(MonitorTest, TheStatusLineSaysSoWhileACatalogLookupWaits) {
  // Both with nothing loaded and while playing, a held text wins over the tick's own line until it
  // is released.
  for (const bool loaded : {false, true}) {
    if (loaded) playing(10, 100);
    status.hold("正在搜索资源，请稍后");
    tick();
    EXPECT_EQ(shown(status), "正在搜索资源，请稍后") << loaded;
    status.release();
    tick();
    EXPECT_NE(shown(status), "正在搜索资源，请稍后") << loaded;
  }
}

struct StatusCase {
  PlayerState state;
  int speed;
  int position;
  const char* line;
};

TEST_F(MonitorTest, StatusLineForEveryState) {
  const StatusCase cases[] = {
      {PlayerState::Idle, 5, 100, "停止播放"},
      {PlayerState::Stopped, 5, 100, "已停止"},
      {PlayerState::Paused, 0, 100, "已暂停"},
      {PlayerState::Paused, 35, 100, "已暂停 (35Kbps/S)"},
      {PlayerState::Playing, 40, 7, "播放中(40 Kbps/S)"},
      {PlayerState::Playing, 40, 6, "播放中(800 Kbps)"},
      {PlayerState::Playing, 0, 100, "播放中(800 Kbps)"},
      {PlayerState::Buffering, 12, 100, "正在缓冲 (12Kbps/S)"},
      {PlayerState::Buffering, 0, 100, "正在缓冲"},   // no speed measured yet: no figure
      {PlayerState::Ended, 5, 100, "播放结束"},
      {PlayerState::Preparing, 5, 100, "准备读"},
      {PlayerState::Reconnecting, 5, 100, "连接中断，服务器恢复后从 01:40 继续"},   // a lost connection
      {PlayerState::Connecting, 7, 100, "正在连接 (7KB/S)"},
      {PlayerState::Connecting, 0, 100, "正在连接"},
      {PlayerState::Stopping, 5, 100, "正在停止"},
  };
  // Playing shows the measured speed only from position 7 on: speed 40 at position 6 still shows
  // the 800 bitrate. The reconnect line gives the position as mm:ss, so 100 s reads 01:40.
  for (const StatusCase& c : cases) {
    // Resting ended is the end of playback where the length is known (the
    // end watch's): the state's own line shows for an item of unknown length.
    playing(c.position, c.state == PlayerState::Ended ? 0 : 1000, c.state);
    player.speed_ = c.speed;
    player.bitrate_ = 800;
    // The line is set to "before" so that each case proves the tick rewrote it.
    status.say("before");
    tick();
    EXPECT_EQ(shown(status), c.line) << "state " << c.state << " speed " << c.speed;
  }
  // Position 3 is too early for the speed, and the bitrate is 0, so the line carries no figure at
  // all.
  playing(3, 1000, PlayerState::Playing);
  player.speed_ = 0;
  player.bitrate_ = 0;
  tick();
  EXPECT_EQ(shown(status), "播放中") << "no rate known yet: none shown";
}

TEST_F(MonitorTest, AFailedOpenIsToldInTheStatusLineAndOnceInANotice) {
  const std::pair<OpenFailure, const char*> cases[] = {
      {OpenFailure::Missing, "打开失败：文件不存在"},
      {OpenFailure::Empty, "打开失败：文件是空的"},
      {OpenFailure::NotMedia, "打开失败：不是可以播放的影音文件"},
      {OpenFailure::NotFound, "打开失败：服务器上没有这个文件"},
      {OpenFailure::Unreachable, "打开失败：无法连接服务器"},
      {OpenFailure::Other, "打开失败"},
  };
  for (const auto& [failure, text] : cases) {
    playing(0, 0, PlayerState::Idle);
    player.failure_ = failure;
    // A rise in the failed-open count marks a new failure; two ticks must still give exactly one
    // balloon for it.
    ++player.failed_opens_;
    rec.log.clear();
    tick();
    tick();
    EXPECT_EQ(shown(status), text);
    EXPECT_EQ(rec.log, std::vector<std::string>{"balloon " + std::string(text)});
  }
  // Idle with no failure shows the plain stopped line, not a failure text.
  player.failure_ = OpenFailure::None;   // a stop, not a failure
  tick();
  EXPECT_EQ(shown(status), "停止播放");
}

TEST_F(MonitorTest, PlayButtonFollowsThePlayer) {
  playing(100, 1000, PlayerState::Playing);
  tick();
  show_state();
  EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "暂停");
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPauseFace);
  // Each of these states gets the play face; Idle also takes the player out of full screen.
  for (PlayerState state : {PlayerState::Idle, PlayerState::Stopped, PlayerState::Paused}) {
    playback.playing = true;
    player.enter(state);
    tick();
    show_state();
    EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "播放") << state;
    EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace) << state;
  }
  EXPECT_EQ(player.calls.back(), "full_screen=0");  // idle leaves full screen

  // With s_pao "0" the tick ends early near the end (see the notice test), yet both settings must
  // leave the play face once ended.
  for (const char* s_pao : {"2", "0"}) {   // notices off cut the end's ticks short
    config("s_pao", s_pao);
    unload();
    playing(100, 100, PlayerState::Playing);
    tick();
    player.enter(PlayerState::Ended);   // ended, resting on the last picture
    tick();
    show_state();
    EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "播放") << "at the end a click plays; s_pao " << s_pao;
    EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace);
  }
}

// `state` defaults to Playing, so only the cut-file rows set it.
struct EndCase {
  int duration;
  int position;
  bool ends;
  PlayerState state = PlayerState::Playing;
};

TEST_F(MonitorTest, EndWatchStartsInTheLastTwoSecondsOfAKnownLengthOrWhereACutFileEnds) {
  // For duration 100 the watch starts at 99 and 100 but not at 98, and never when the duration is
  // 0. A player resting Ended starts it anywhere; a Paused player at the same place does not.
  const EndCase cases[] = {
      {100, 98, false}, {100, 99, true}, {100, 100, true}, {100, 0, false},
      {0, 30, false},   // unknown length (a stream): never "ended"
      // The player rests ended where a cut file's data ends.
      {100, 40, true, PlayerState::Ended}, {100, 85, true, PlayerState::Ended},
      {100, 40, false, PlayerState::Paused},
  };
  for (const EndCase& c : cases) {
    // Stored position 50 in column 6 of the net list; an ending resets it to "0".
    lists.net_add(7, "t", "n", "a", 0, 1, 50);
    playback.item_src = ItemList::NetTasks;
    playback.item_key = "7";
    // The end timer is disabled first, so its state afterwards reflects only this case.
    end_timer->set_enabled(false);
    unload();
    playing(c.position, c.duration, c.state);
    tick();
    EXPECT_EQ(ending().enabled(), c.ends) << c.duration << " " << c.position << " " << c.state;
    EXPECT_EQ(stored(kNetList, 6), c.ends ? "0" : "50") << c.duration << " " << c.position;
    if (c.ends) {
      // A cut file records where it ended; a real end records −1.
      EXPECT_EQ(playback.ended_early_at, c.state == PlayerState::Ended ? c.position : -1);
    }
  }
}

TEST_F(MonitorTest, APlayerRestingOnItsLastFrameEndsThePlaybackOnce) {
  // Six ticks of both timers must send the end signal only once while the player rests ended.
  playback.next_lookup = NextLookup::Failed;   // the end signal goes out at each ending
  playing(100, 100, PlayerState::Ended);
  for (int i = 0; i < 6; ++i) {
    tick();
    ending().tick();
  }
  EXPECT_EQ(web(2).calls.size(), 1u);

  // Going back into the media and reaching the end again arms a second signal.
  player.position_ = 50;   // back into the media, then to its end again
  player.enter(PlayerState::Playing);
  tick();
  player.position_ = 99;
  tick();
  ending().tick();
  EXPECT_EQ(web(2).calls.size(), 2u);
}

TEST_F(MonitorTest, EndOfALocalItemClearsItsStoredPosition) {
  lists.local_add("a.mp4", "/m/a.mp4", 70);
  playback.item_src = ItemList::Local;
  playback.item_key = "/m/a.mp4";
  playing(99, 100);
  tick();
  // Column 2 of the local list held 70; reaching 99 of 100 stores "0".
  EXPECT_EQ(stored(kLocalList, 2), "0");
}

struct NoticeCase {
  const char* s_pao;
  bool shutdown;
  NextLookup next;
  const char* balloon;   // "" for none
  bool rest_of_tick;
};

TEST_F(MonitorTest, NearTheEndNoticesAndTheRestOfTheTickHangOnTheNoticeSwitch) {
  // With s_pao "2", a balloon appears only when power_off is checked or a next link was found.
  // With "0" there is no balloon, and the rest of the tick is skipped, so the status keeps
  // "before".
  const NoticeCase cases[] = {
      {"2", true, NextLookup::Found, "balloon 即将播放完毕，正准备自动关机！", true},
      {"2", false, NextLookup::Found, "balloon 正在准备播放下一集！", true},
      {"2", false, NextLookup::Failed, "", true},
      {"2", false, NextLookup::NotAsked, "", true},
      {"0", true, NextLookup::Found, "", false},
  };
  for (const NoticeCase& c : cases) {
    config("s_pao", c.s_pao);
    menus.check_only(c.shutdown ? "power_off" : "do_nothing");
    playback.next_lookup = c.next;
    // A next link is present only when the lookup found one.
    playback.next_link = c.next == NextLookup::Found ? "dadavu://qvod&&&x" : "";
    unload();
    rec.log.clear();
    status.say("before");
    playing(99, 100);
    tick();
    EXPECT_EQ(rec.log.empty() ? "" : rec.log.front(), std::string(c.balloon)) << c.balloon;
    EXPECT_EQ(shown(status) != "before", c.rest_of_tick) << c.s_pao;
  }
}

TEST_F(MonitorTest, NextEpisodeIsLookedUpOnceMoreThan601PerMilleIsDownloaded) {
  playing(100, 1000);
  // progress_ is per mille: 601 is not enough, 602 triggers the lookup.
  player.progress_ = 601;
  tick();
  EXPECT_FALSE(logged("prepare_next_episode"));
  player.progress_ = 602;
  tick();
  EXPECT_TRUE(logged("prepare_next_episode"));

  rec.log.clear();
  // Once the server has said there is no next episode, further ticks log nothing.
  playback.next_media = NextLookup::None;   // the server said there is none
  tick();
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(MonitorTest, AKnownNextEpisodeIsPrebufferedOnce) {
  config("s_pao", "2");
  playing(100, 1000);
  player.progress_ = 700;
  playback.next_media = NextLookup::Found;
  playback.next_url = "http://media.test/5.mp4";
  // Two ticks must still prebuffer once, mark `next_busy` and show one balloon.
  tick();
  tick();
  EXPECT_EQ(std::count(player.calls.begin(), player.calls.end(),
                       "prebuffer=http://media.test/5.mp4"), 1);
  EXPECT_TRUE(playback.next_busy);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"balloon 开始缓冲下一集！"}));
}

struct ResumeCase {
  const char* what;
  int src;
  int resume;
  int position;
  int progress;
  int duration;
  int seek;   // -1: no seek
  int done;
  bool seekable = false;
  // `unreached` is the stored position that must survive a stop when the seek fell short of the
  // resume point.
  int unreached = 0;   // the stored position a stop must keep
};

TEST_F(MonitorTest, ResumeSeekOnceAtTheStartOfPlayback) {
  // A local item seeks straight to its resume point. On the network, a point beyond the download
  // seeks to downloaded − 50, so 500 gives 450 and 201 gives 151, and 200 gives no seek. A
  // seekable source seeks directly even with an empty cache. A position already past the point, or
  // a saved 0, gives no seek, and a saved 0 also leaves `resume_done` false.
  const ResumeCase cases[] = {
      {"local item", 2, 300, 0, 0, 1000, 300, 1},
      {"network, within download", 1, 300, 0, 500, 1000, 300, 1},
      {"network, beyond download", 1, 600, 0, 500, 1000, 450, 1, false, 600},
      {"network, 200 s downloaded", 1, 600, 0, 200, 1000, -1, 1, false, 600},
      {"network, 201 s downloaded", 1, 600, 0, 201, 1000, 151, 1, false, 600},
      {"network, seekable, cache empty", 1, 600, 0, 0, 1000, 600, 1, true},
      {"already past it", 1, 300, 400, 1000, 1000, -1, 1},
      {"saved position 0", 2, 0, 0, 1000, 1000, -1, 0},
  };
  for (const ResumeCase& c : cases) {
    playing(c.position, c.duration);
    playback.item_src = c.src == 2 ? ItemList::Local : ItemList::NetTasks;
    playback.resume_pos = c.resume;
    playback.resume_done = false;
    playback.unreached_pos = 0;
    player.progress_ = c.progress;
    player.seekable_ = c.seekable;
    player.calls.clear();
    tick();
    const bool sought = !player.calls.empty() && player.calls.front().starts_with("position=");
    EXPECT_EQ(sought ? player.calls.front() : "", c.seek < 0 ? "" : "position=" + std::to_string(c.seek))
        << c.what;
    EXPECT_EQ(playback.resume_done, c.done == 1) << c.what;
    // After the tick, `resume_pos` tracks the current position whatever happened.
    EXPECT_EQ(playback.resume_pos, player.position_) << c.what;   // follows the position
    EXPECT_EQ(playback.unreached_pos, c.unreached) << c.what;
  }
}

// A resume that fell short keeps the stored position: stops before playback
// has passed it store nothing smaller; once past, the position is stored.
TEST_F(MonitorTest, AResumeThatFellShortKeepsTheStoredPositionUntilPlaybackPassesIt) {
  // The real transport handles kStop, so the stop runs the code that stores the position.
  commands.bind(playback_parts.transport);
  struct Case { int watched_to; const char* stored; };
  // Watching to 12 or 311 keeps the stored 312; only passing it, at 313, stores the new place.
  const Case cases[] = {{12, "312"}, {311, "312"}, {313, "313"}};
  for (const Case& c : cases) {
    lists.net_add(7, "t", "n", "a", 0, 1, 312);
    playing(0, 1000);
    playback.item_src = ItemList::NetTasks;
    playback.item_key = "7";
    playback.resume_pos = 312;
    playback.resume_done = false;
    player.progress_ = 0;   // the cache starts empty
    monitor_timer->set_enabled(true);
    tick();
    player.position_ = c.watched_to;
    tick();
    playback_parts.transport.transport_command(kStop);
    EXPECT_EQ(stored(kNetList, 6), c.stored) << c.watched_to;
  }
}

TEST_F(MonitorTest, SeekBarTimeLabelAndDownloadedPart) {
  playing(250, 1000);
  player.progress_ = 500;
  tick();
  // 250 of 1000 puts the thumb at 25 on the 100-px track. 250 s reads 04:10 and 1000 s reads
  // 16:40.
  EXPECT_EQ(ui.seek_thumb.rect.left, 25);
  EXPECT_EQ(ui.seek_played.rect.width, 25);
  EXPECT_EQ(ui.seek_thumb.tooltip, "04:10");
  EXPECT_EQ(ui.seek_downloaded.rect, (Rect{0, 0, 55, 7}));
  EXPECT_EQ(ui.time_label.caption, "04:10 / 16:40");
  EXPECT_EQ(ui.time_label.rect.left + ui.time_label.rect.width, 600 - 13);

  player.progress_ = 0;
  // No downloaded part hides the bar off the track, as it is hidden with nothing loaded.
  tick();
  EXPECT_EQ(ui.seek_downloaded.rect.left, -30);
  EXPECT_EQ(ui.seek_downloaded.rect.width, 0);
}

TEST_F(MonitorTest, UnknownLengthAndNonsenseReadingsNeitherDivideByZeroNorLeaveTheTrack) {
  // A duration of 0 leaves the thumb at 0 instead of dividing by it.
  playing(30, 0);
  tick();
  EXPECT_EQ(ui.seek_thumb.rect.left, 0);
  EXPECT_EQ(ui.time_label.caption, "00:30 / 00:00");

  // Negative readings clamp to 0, and progress above 1000 fills only the track's width; no end
  // watch starts.
  playing(-3, -5, PlayerState::Playing);
  player.progress_ = 5000;
  tick();
  EXPECT_EQ(ui.seek_thumb.rect.left, 0);
  EXPECT_EQ(ui.seek_downloaded.rect.width, ui.seek_track.rect.width);
  EXPECT_EQ(ui.time_label.caption, "00:00 / 00:00");
  EXPECT_FALSE(ending().enabled());

  config("s_pao", "2");     // so the near-end tick goes on to the seek bar
  playing(5000, 1000, PlayerState::Buffering);   // past the end: the thumb stops at the track's end
  tick();
  // Position 5000 of 1000 stops the thumb at 100, the track's end.
  EXPECT_EQ(ui.seek_thumb.rect.left, 100);
}

TEST_F(MonitorTest, CoverBoxesFollowTheState) {
  // Both ad slots are enabled so that the state alone decides which box shows.
  pane_state.pause_ad_slot = AdSlot::Enabled;
  pane_state.player_ad_slot = AdSlot::Enabled;
  playing(100, 1000, PlayerState::Buffering);   // buffering: pause slot over the video
  tick();
  show_state();
  EXPECT_TRUE(ui.pause_ad_box.visible);
  EXPECT_FALSE(ui.player_ad_box.visible);
  EXPECT_TRUE(ui.pause_box.visible);
  EXPECT_FALSE(ui.video_box.visible);

  player.enter(PlayerState::Playing);   // playing: the video shows
  // With a next notice pending, playing still hides it.
  playback.next_notice = true;
  tick();
  show_state();
  EXPECT_FALSE(ui.pause_box.visible);
  EXPECT_TRUE(ui.video_box.visible);
  EXPECT_FALSE(ui.next_notice.visible);

  player.enter(PlayerState::Stopped);   // stopped: stop slot, video covered
  tick();
  show_state();
  EXPECT_FALSE(ui.pause_ad_box.visible);
  EXPECT_TRUE(ui.player_ad_box.visible);
  EXPECT_TRUE(ui.pause_box.visible);
  EXPECT_FALSE(ui.video_box.visible);
}

TEST_F(MonitorTest, PlaybackThatStartsUncoversTheVideoWithoutWaitingForTheTick) {
  struct Case {
    const char* what;
    bool monitoring;   // the monitor timer enabled
    bool loaded;
    PlayerState state;
    bool uncovered;
  };
  const Case cases[] = {
      {"playing", true, true, PlayerState::Playing, true},
      {"paused", true, true, PlayerState::Paused, false},
      {"buffering", true, true, PlayerState::Buffering, false},
      {"page plays in the web view", false, true, PlayerState::Playing, false},
      {"nothing loaded", true, false, PlayerState::Playing, false},
  };
  // As the window wires it.
  player.on_state_change([this] { playback_parts.monitor.state_changed(); });
  for (const Case& c : cases) {
    playing(0, 0, PlayerState::Preparing);
    if (!c.loaded) player.url_.clear();
    playback.shows = PlayerShows::Cover;
    playback.playing = false;
    monitor_timer->set_enabled(c.monitoring);
    player.report_state(c.state);
    EXPECT_EQ(playback.shows, c.uncovered ? PlayerShows::Video : PlayerShows::Cover) << c.what;
    EXPECT_EQ(playback.playing, c.uncovered) << c.what;
  }
}

}  // namespace
}  // namespace morvel
