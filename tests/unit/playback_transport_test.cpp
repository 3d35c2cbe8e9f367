/*
 * Tests for Transport, which handles the transport buttons, opening a file and switching the main
 * view. The tests run against PlaybackFixture's fake player, lists, menus, dialogs and window
 * recorder. Each test puts the player in a state with playing(), sends a command such as
 * play/pause, stop, mute, full screen, open file or an episode step, and checks the player calls,
 * the positions stored in the net and local lists, and the status text. After show_state() it also
 * checks the button faces and the visible boxes. The constructor calls record_episodes(), and
 * episode steps and window calls are read back from rec.log.
 */
#include "parts/playback/transport.h"

#include <gtest/gtest.h>

#include "parts/playback/button_faces.h"
#include "parts/shell/status_strip.h"
#include "parts/playback/mouse_buttons.h"
#include "media/playback_tracker.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct TransportTest : PlaybackFixture, ::testing::Test {
  TransportTest() { record_episodes(); }
  Transport& transport = playback_parts.transport;
};

// The right press turns the following command into a no-op that only hides the tip box, and leaves
// click_guard unarmed, so the next left press and its command reach the player.
TEST_F(TransportTest, ARightButtonClickIsSwallowedAndTheNextLeftClickWorks) {
  playing(100, 1000);
  ui.tip_box.visible = true;
  transport.transport_button_down(1, kRightButton);
  transport.transport_command(kStop);
  EXPECT_TRUE(player.calls.empty());
  EXPECT_FALSE(ui.tip_box.visible);
  EXPECT_FALSE(playback.click_guard.armed());

  transport.transport_button_down(1, kLeftButton);
  transport.transport_command(kStop);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop"}));
}

// In every view but the player view, play/pause makes no player call and leaves the monitor timer
// off.
TEST_F(TransportTest, PlayPauseActsOnlyInThePlayerView) {
  for (MainView view : {kNoView, kWebView, kTvView}) {
    playback.view_mode = view;
    monitor_timer->set_enabled(false);
    transport.transport_command(kPlayPause);
    EXPECT_TRUE(player.calls.empty()) << view;
    EXPECT_FALSE(monitor().enabled()) << view;
  }
}

// From Paused, play/pause calls play, restarts the monitor timer, clears resume_done and selects
// the player tab, and the button then offers pause. Pausing again shows the pause box and, with
// its slot enabled, the pause advert box, and hides the video box.
TEST_F(TransportTest, PlayThenPause) {
  playing(100, 1000, PlayerState::Paused);
  monitor_timer->set_enabled(false);
  playback.resume_done = true;
  pane_state.pause_ad_slot = AdSlot::Enabled;
  transport.transport_command(kPlayPause);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"play"}));
  EXPECT_TRUE(monitor().enabled());
  EXPECT_FALSE(playback.resume_done);
  show_state();
  EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "暂停");
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPauseFace);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"select_tab player_tab"}));
  EXPECT_FALSE(ui.pause_box.visible);
  EXPECT_TRUE(ui.video_box.visible);

  transport.transport_command(kPlayPause);
  EXPECT_EQ(player.calls.back(), "pause");
  EXPECT_EQ(shown(status), "已暂停");
  show_state();
  EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "播放");
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace);
  EXPECT_TRUE(ui.pause_ad_box.visible);
  EXPECT_TRUE(ui.pause_box.visible);
  EXPECT_FALSE(ui.video_box.visible);
}

// src 2 marks a local item and 1 a net task. key becomes item_key, and cur_pos is the position at
// stop. net_pos and local_pos are what field 6 of the net list and field 2 of the local list must
// then hold.
struct StopCase {
  int src;
  const char* key;
  int cur_pos;
  const char* net_pos;
  const char* local_pos;
};

TEST_F(TransportTest, StopSavesThePositionOnlyWhenThereIsOne) {
  // Both lists start with 9 and 5 stored. Row 1 stores 120 for net item 7, row 2 stores 30 for the
  // local file, and key "0" or a position of 0 leave both stored values as they were.
  const StopCase cases[] = {
      {1, "7", 120, "120", "5"},
      {2, "/m/a.mp4", 30, "9", "30"},
      {1, "0", 120, "9", "5"},   // no position kept for this item
      {1, "7", 0, "9", "5"},     // before the first monitor tick
  };
  for (const StopCase& c : cases) {
    lists.net_add(7, "t", "n", "a", 0, 1, 9);
    lists.local_add("a.mp4", "/m/a.mp4", 5);
    playing(100, 1000);
    playback.item_src = c.src == 2 ? ItemList::Local : ItemList::NetTasks;
    playback.item_key = c.key;
    playback.cur_pos = c.cur_pos;
    transport.transport_command(kStop);
    EXPECT_EQ(stored(kNetList, 6), c.net_pos) << c.key << " " << c.cur_pos;
    EXPECT_EQ(stored(kLocalList, 2), c.local_pos) << c.key << " " << c.cur_pos;
  }
}

// Stop or quit after the end (the player rests there, the monitor keeps
// reading the end) leaves a finished item to start over.
TEST_F(TransportTest, StopAtTheEndStoresNoPosition) {
  // Ended at 600 or at 120, and Paused at 599 of 600, all store 0, so a finished item starts over
  // next time.
  struct Case { PlayerState state; int cur_pos; };
  for (const Case c : {Case{PlayerState::Ended, 600}, Case{PlayerState::Paused, 599},
                       Case{PlayerState::Ended, 120}}) {
    lists.local_add("a.mp4", "/m/a.mp4", 5);
    playing(c.cur_pos, 600, c.state);
    playback.item_src = ItemList::Local;
    playback.item_key = "/m/a.mp4";
    playback.cur_pos = c.cur_pos;
    transport.transport_command(kStop);
    EXPECT_EQ(stored(kLocalList, 2), "0") << c.state << " " << c.cur_pos;
  }
}

// The server goes away mid-film: the item has not ended. The status line says
// the connection was lost, the item is tried again every 5 s from where it
// stopped, a stop meanwhile stores that position, and once the server is back
// the film goes on from there.
TEST_F(TransportTest, ALostConnectionKeepsThePositionAndIsTriedAgainFromThere) {
  const std::string address = "http://media.test/a.mp4";
  player.media[address].duration = 320;
  for (const bool server_returns : {false, true}) {
    SCOPED_TRACE(server_returns);
    lists.net_add(7, "t", "n", "a", 0, 1, 200);
    playback.view_mode = kPlayerView;
    playback.item_src = ItemList::NetTasks;
    playback.item_key = "7";
    player.media[address].failure = OpenFailure::None;
    player.set_url(address);
    player.play();
    player.run();
    // The player advances to 225 s. The status later shows this as 03:45 (3*60+45), the retry
    // resumes from it and stop stores it.
    player.run(225);
    monitor_timer->set_enabled(true);
    ASSERT_TRUE(monitor().tick());
    player.media[address].failure = OpenFailure::Unreachable;
    player.lose_connection();
    player.calls.clear();
    // The four ticks after the loss make no player call; the fifth tick is the retry and sends
    // play.
    for (int second = 1; second <= 4; ++second) ASSERT_TRUE(monitor().tick());
    EXPECT_EQ(shown(status), "连接中断，服务器恢复后从 03:45 继续");
    show_state();
    EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace) << "a click on play tries again";
    EXPECT_TRUE(player.calls.empty()) << "tried again before 5 s";
    ASSERT_TRUE(monitor().tick());
    EXPECT_EQ(player.calls, std::vector<std::string>{"play"});
    // Only when the server is back does the retried open succeed. Otherwise the player stays
    // Reconnecting and the status still reports the lost connection. In both cases stop stores
    // 225.
    if (server_returns) player.media[address].failure = OpenFailure::None;
    player.run();
    if (server_returns) {
      EXPECT_EQ(player.state(), PlayerState::Playing);
      EXPECT_EQ(player.position(), 225) << "on from where it stopped";
      ASSERT_TRUE(monitor().tick());
      EXPECT_EQ(shown(status).rfind("播放中", 0), 0u) << shown(status);
    } else {
      EXPECT_EQ(player.state(), PlayerState::Reconnecting);
      ASSERT_TRUE(monitor().tick());
      EXPECT_NE(shown(status).find("连接中断"), std::string::npos);
    }
    transport.transport_command(kStop);
    EXPECT_EQ(stored(kNetList, 6), "225") << "the position where playback stopped";
    player.run();
  }
}

// At the end, play starts from position 0, and the resume_pos of 1 left by the end of playback is
// cleared, so no resume seek follows.
TEST_F(TransportTest, PlayAtTheEndStartsOver) {
  playing(600, 600, PlayerState::Ended);
  playback.resume_pos = 1;   // what the end of playback leaves
  transport.transport_command(kPlayPause);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"play"}));
  EXPECT_EQ(player.position_, 0);
  EXPECT_EQ(playback.resume_pos, 0) << "no resume seek into the start";
  show_state();
  EXPECT_EQ(ui.transport_buttons[kPlayPause].tooltip, "暂停");
}

// Stop turns off the monitor timer and zeroes cur_pos, resume_pos, the seek thumb and both seek
// bar widths. It clears both labels and shows the stopped status. After show_state the play face,
// the player advert box and the pause box show.
TEST_F(TransportTest, StopResetsTheBarsAndTheLabels) {
  playing(100, 1000);
  playback.cur_pos = playback.resume_pos = 100;
  pane_state.player_ad_slot = AdSlot::Enabled;
  ui.seek_thumb.rect.left = ui.seek_played.rect.width = 40;
  ui.seek_downloaded.rect.width = 60;
  playback.now_playing.start("a.mp4");
  show_state();
  transport.transport_command(kStop);
  EXPECT_FALSE(monitor().enabled());
  EXPECT_EQ(playback.cur_pos, 0);
  EXPECT_EQ(playback.resume_pos, 0);
  EXPECT_EQ(ui.seek_thumb.rect.left, 0);
  EXPECT_EQ(ui.seek_played.rect.width, 0);
  EXPECT_EQ(ui.seek_downloaded.rect.width, 0);
  EXPECT_EQ(ui.now_playing_label.caption, "");
  EXPECT_EQ(ui.time_label.caption, "");
  EXPECT_EQ(shown(status), "已停止");
  show_state();
  EXPECT_EQ(ui.now_playing_label.caption, "");
  EXPECT_EQ(ui.transport_buttons[kPlayPause].face, kPlayFace);
  EXPECT_TRUE(ui.player_ad_box.visible);
  EXPECT_TRUE(ui.pause_box.visible);
}

TEST_F(TransportTest, PlayAfterStopShowsTheItemsNameAgain) {
  playing(100, 1000);
  playback.now_playing.start("a.mp4");
  transport.transport_command(kStop);
  transport.transport_command(kStop);   // a second stop forgets nothing
  player.enter(PlayerState::Stopped);
  transport.transport_command(kPlayPause);
  EXPECT_EQ(playback.now_playing.name(), "a.mp4");
  show_state();
  EXPECT_EQ(ui.now_playing_label.caption, "a.mp4");
}

// The two presses send mute=-1 and then mute=0 to the player. After each, show_state sets the
// tooltip, the menu caption and the face to match.
TEST_F(TransportTest, MuteTogglesButtonMenuCaptionAndPlayer) {
  playing(100, 1000);
  transport.transport_command(kMute);
  show_state();
  EXPECT_EQ(ui.transport_buttons[kMute].tooltip, "取消静音");
  EXPECT_EQ(menus.item("mute").caption, "取消静音");
  EXPECT_EQ(ui.transport_buttons[kMute].face, kMutedFace);
  transport.transport_command(kMute);
  show_state();
  EXPECT_EQ(ui.transport_buttons[kMute].tooltip, "静音");
  EXPECT_EQ(menus.item("mute").caption, "静音");
  EXPECT_EQ(ui.transport_buttons[kMute].face, kSoundFace);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"mute=-1", "mute=0"}));
}

// Paused or Buffering, full screen sends nothing. When Playing with the window kept on top, on-top
// is turned off first, the player tab is selected, and then full_screen=-1 is sent.
TEST_F(TransportTest, FullScreenOnlyWhilePlayingAndOffTopFirst) {
  for (PlayerState state : {PlayerState::Paused, PlayerState::Buffering}) {
    playing(100, 1000, state);
    transport.transport_command(kFullScreen);
  }
  EXPECT_TRUE(player.calls.empty());

  playing(100, 1000, PlayerState::Playing);
  shell_state.on_top = true;
  transport.transport_command(kFullScreen);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"set_on_top 0", "select_tab player_tab"}));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"full_screen=-1"}));
}

// With no file picked, only the dialog with its filter appears; the player gets no call and
// item_key stays 7.
TEST_F(TransportTest, ACancelledOpenDialogLeavesPlaybackAlone) {
  playing(100, 1000);
  playback.item_key = "7";
  transport.transport_command(kOpenFile);
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{
                               "选择播放文件 影音文件|*.rm;*.rmvb;*.wmv;*.mp3;*wma;*mid;*wav;*mpg;"
                               "*mp4|所有文件|*.*"}));
  EXPECT_TRUE(player.calls.empty());
  EXPECT_EQ(playback.item_key, "7");
}

// Net item 7 at 100 s is replaced by an opened file. 100 is stored for item 7, and the player gets
// stop, the new url and play, in that order. The file is added to the local list with position 0,
// and ep_key becomes "0". Both next lookups go back to NotAsked, so nothing of the series before
// carries on. The name label is centred within 600 px.
TEST_F(TransportTest, AnOpenedFileStopsTheItemBeforeAndPlaysAsANewLocalItem) {
  lists.net_add(7, "t", "n", "a", 0, 1, 9);
  playing(100, 1000);
  playback.item_src = ItemList::NetTasks;
  playback.item_key = "7";
  playback.cur_pos = 100;
  playback.ep_key = "12-0-3-t";
  playback.next_lookup = NextLookup::Found;
  playback.next_link = "dadavu://qvod&&&x";
  playback.next_media = NextLookup::Found;
  playback.next_url = "http://media.test/5.mp4";
  dialogs.picked_file = "/home/u/Videos/movie.mkv";
  transport.transport_command(kOpenFile);

  EXPECT_EQ(stored(kNetList, 6), "100");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "url=/home/u/Videos/movie.mkv", "play"}));
  EXPECT_TRUE(monitor().enabled());
  EXPECT_EQ(lists.list_line(kLocalList, 1), "movie.mkv|/home/u/Videos/movie.mkv|0");
  EXPECT_EQ(playback.item_src, ItemList::Local);
  EXPECT_EQ(playback.item_key, "/home/u/Videos/movie.mkv");
  EXPECT_EQ(playback.ep_key, "0");   // no series continues from a file
  EXPECT_EQ(playback.next_lookup, NextLookup::NotAsked);
  EXPECT_EQ(playback.next_media, NextLookup::NotAsked);
  // The episode list beside the player no longer shows the title played before.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"clear_episode_list", "select_tab local_list_tab",
                                               "select_tab player_tab"}));
  show_state();
  EXPECT_EQ(ui.now_playing_label.caption, "movie.mkv");
  EXPECT_EQ(ui.now_playing_label.rect.left, (600 - ui.now_playing_label.rect.width) / 2);
}

// The name is kept whole (the desktop's media controls show it so); the
// status strip cuts it to its own room.
TEST_F(TransportTest, TheNowPlayingNameIsKeptWholeAndCutOnlyToTheStrip) {
  const std::string name = "这是一个非常非常非常长的本地文件名字比状态栏能放下的还要长.mp4";
  dialogs.picked_file = "/v/" + name;
  transport.transport_command(kOpenFile);
  show_state();
  EXPECT_EQ(playback.now_playing.name(), name);
  EXPECT_TRUE(shown(ui.now_playing_label.caption).starts_with("这是一个非常"));
  EXPECT_TRUE(shown(ui.now_playing_label.caption).ends_with("…"));
  // The label's width must leave kStripSideColumns columns free on each side of the strip.
  EXPECT_LE(ui.now_playing_label.rect.width,
            ui.status_strip.sw() - 2 * kStripSideColumns * kStripColumnPx);

  dialogs.picked_file = "movie.mkv";   // no folder: no name
  transport.transport_command(kOpenFile);
  show_state();
  EXPECT_EQ(ui.now_playing_label.caption, "");
}

// A right press recorded on click_guard does not swallow a view change: stop is still sent, 80 is
// stored for the local file, and the web view shows in place of the player block.
TEST_F(TransportTest, LeavingThePlayerViewStopsAndSavesEvenAfterASwallowedPress) {
  lists.local_add("a.mp4", "/m/a.mp4", 5);
  playing(100, 1000);
  playback.item_src = ItemList::Local;
  playback.item_key = "/m/a.mp4";
  playback.cur_pos = 80;
  playback.click_guard.pressed(3);   // a right press on the window surface before
  transport.show_view(kWebView);
  EXPECT_EQ(stored(kLocalList, 2), "80");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(playback.view_mode, 1);
  show_state();
  EXPECT_TRUE(ui.web_view_box.visible);
  EXPECT_FALSE(ui.player_block.visible);
}

// Leaving the web or TV view closes it. Staying in a view, or leaving no view, logs nothing. The
// player block shows in every view but the web view.
TEST_F(TransportTest, ViewSetClosesTheViewItLeaves) {
  struct Case {
    MainView from, to;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {kWebView, kPlayerView, {"close_web_view"}}, {kWebView, kWebView, {}},
      {kTvView, kWebView, {"close_tv_view"}},      {kTvView, kTvView, {}},
      {kNoView, kTvView, {}},
  };
  for (const Case& c : cases) {
    playback.view_mode = c.from;
    rec.log.clear();
    transport.show_view(c.to);
    EXPECT_EQ(rec.log, c.log) << c.from << "->" << c.to;
    EXPECT_EQ(playback.view_mode, c.to);
    show_state();
    EXPECT_EQ(ui.player_block.visible, c.to != kWebView);
  }
}

// The episode buttons only forward a step to the episodes part. The side-panel button presses the
// splitter that belongs to the current tab, and on the catalog tab it presses nothing.
TEST_F(TransportTest, EpisodeAndSidebarButtons) {
  transport.transport_command(kPreviousEpisode);
  transport.transport_command(kNextEpisode);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"step_episode previous", "step_episode next"}));

  const std::pair<WindowButton, const char*> sidebar[] = {
      {kPlayerTab, "press_window_button side_panel_splitter"}, {kTvTab, "press_window_button tv_panel_splitter"}, {kCatalogTab, ""}};
  for (const auto& [tab, call] : sidebar) {
    shell_state.tab = tab;
    rec.log.clear();
    transport.transport_command(kSidePanel);
    EXPECT_EQ(rec.log.empty() ? "" : rec.log.front(), std::string(call)) << tab;
  }
}

}  // namespace
}  // namespace morvel
