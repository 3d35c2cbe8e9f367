#include "playback/transport.h"

#include <gtest/gtest.h>

#include "playback/button_faces.h"
#include "shell/status_strip.h"
#include "playback/mouse_buttons.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct TransportTest : PlaybackFixture, ::testing::Test {
  TransportTest() { parts.episodes = &rec; }
  Transport& transport = playback_parts.transport;
};

TEST_F(TransportTest, ARightButtonClickIsSwallowedAndTheNextLeftClickWorks) {
  playing(100, 1000);
  ui.P1.visible = true;
  transport.bo_but_MouseDown(1, kRightButton);
  transport.bo_but_Click(1);
  EXPECT_TRUE(player.calls.empty());
  EXPECT_FALSE(ui.P1.visible);
  EXPECT_EQ(playback.skip_click, 0);

  transport.bo_but_MouseDown(1, kLeftButton);
  transport.bo_but_Click(1);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop"}));
}

TEST_F(TransportTest, PlayPauseActsOnlyInThePlayerView) {
  for (int view : {0, 1, 3}) {
    playback.view_mode = view;
    timer1->set_enabled(false);
    transport.bo_but_Click(0);
    EXPECT_TRUE(player.calls.empty()) << view;
    EXPECT_FALSE(t1().enabled()) << view;
  }
}

TEST_F(TransportTest, PlayThenPause) {
  playing(100, 1000, 2);
  timer1->set_enabled(false);
  playback.resume_done = 1;
  pane_state.ad_huan_state = 2;
  transport.bo_but_Click(0);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"play"}));
  EXPECT_TRUE(t1().enabled());
  EXPECT_EQ(playback.resume_done, 0);
  EXPECT_EQ(ui.bo_but[0].tooltip, "暂停");
  EXPECT_EQ(ui.bo_but[0].face, kPauseFace);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"npc_Click 9"}));
  EXPECT_FALSE(ui.bo_ad.visible);
  EXPECT_TRUE(ui.Qvodx.visible);

  transport.bo_but_Click(0);
  EXPECT_EQ(player.calls.back(), "pause");
  EXPECT_EQ(ui.zhun.caption, "已暂停");
  EXPECT_EQ(ui.bo_but[0].tooltip, "播放");
  EXPECT_EQ(ui.bo_but[0].face, kPlayFace);
  EXPECT_TRUE(ui.ad_huan.visible);
  EXPECT_TRUE(ui.bo_ad.visible);
  EXPECT_FALSE(ui.Qvodx.visible);
}

struct StopCase {
  int src;
  const char* key;
  int cur_pos;
  const char* net_pos;
  const char* local_pos;
};

TEST_F(TransportTest, StopSavesThePositionOnlyWhenThereIsOne) {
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
    playback.item_src = c.src;
    playback.item_key = c.key;
    playback.cur_pos = c.cur_pos;
    transport.bo_but_Click(1);
    EXPECT_EQ(stored(kNetList, 6), c.net_pos) << c.key << " " << c.cur_pos;
    EXPECT_EQ(stored(kLocalList, 2), c.local_pos) << c.key << " " << c.cur_pos;
  }
}

// Stop or quit after the end (the player rests there, the monitor keeps
// reading the end) leaves a finished item to start over.
TEST_F(TransportTest, StopAtTheEndStoresNoPosition) {
  struct Case { int state; int cur_pos; };
  for (const Case c : {Case{6, 600}, Case{2, 599}, Case{6, 120}}) {
    lists.local_add("a.mp4", "/m/a.mp4", 5);
    playing(c.cur_pos, 600, c.state);
    playback.item_src = 2;
    playback.item_key = "/m/a.mp4";
    playback.cur_pos = c.cur_pos;
    transport.bo_but_Click(1);
    EXPECT_EQ(stored(kLocalList, 2), "0") << c.state << " " << c.cur_pos;
  }
}

TEST_F(TransportTest, PlayAtTheEndStartsOver) {
  playing(600, 600, 6);
  playback.resume_pos = 1;   // what the end of playback leaves
  transport.bo_but_Click(0);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"play"}));
  EXPECT_EQ(player.position_, 0);
  EXPECT_EQ(playback.resume_pos, 0) << "no resume seek into the start";
  EXPECT_EQ(ui.bo_but[0].tooltip, "暂停");
}

TEST_F(TransportTest, StopResetsTheBarsAndTheLabels) {
  playing(100, 1000);
  playback.cur_pos = playback.resume_pos = 100;
  pane_state.bo_pad_state = 2;
  ui.gunt1.rect.left = ui.gunt2.rect.width = 40;
  ui.huan.rect.width = 60;
  show_now_playing(ui, "a.mp4");
  transport.bo_but_Click(1);
  EXPECT_FALSE(t1().enabled());
  EXPECT_EQ(playback.cur_pos, 0);
  EXPECT_EQ(playback.resume_pos, 0);
  EXPECT_EQ(ui.gunt1.rect.left, 0);
  EXPECT_EQ(ui.gunt2.rect.width, 0);
  EXPECT_EQ(ui.huan.rect.width, 0);
  EXPECT_EQ(ui.bo_name.caption, "");
  EXPECT_EQ(ui.times.caption, "");
  EXPECT_EQ(ui.zhun.caption, "已停止");
  EXPECT_EQ(ui.bo_but[0].face, kPlayFace);
  EXPECT_EQ(ui.bo_but[1].face, kStopFace);
  EXPECT_TRUE(ui.bo_pad.visible);
  EXPECT_TRUE(ui.bo_ad.visible);
}

TEST_F(TransportTest, MuteTogglesButtonMenuCaptionAndPlayer) {
  playing(100, 1000);
  transport.bo_but_Click(2);
  EXPECT_EQ(ui.bo_but[2].tooltip, "取消静音");
  EXPECT_EQ(menus.item("q_yin").caption, "取消静音");
  EXPECT_EQ(ui.bo_but[2].face, kMutedFace);
  transport.bo_but_Click(2);
  EXPECT_EQ(ui.bo_but[2].tooltip, "静音");
  EXPECT_EQ(menus.item("q_yin").caption, "静音");
  EXPECT_EQ(ui.bo_but[2].face, kSoundFace);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"mute=-1", "mute=0"}));
}

TEST_F(TransportTest, FullScreenOnlyWhilePlayingAndOffTopFirst) {
  for (int state : {2, 4}) {
    playing(100, 1000, state);
    transport.bo_but_Click(3);
  }
  EXPECT_TRUE(player.calls.empty());

  playing(100, 1000, 3);
  ui.npc[4].tooltip = "取消置顶";
  transport.bo_but_Click(3);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"npc_Click 4", "npc_Click 9"}));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"full_screen=-1"}));
  EXPECT_EQ(ui.bo_but[3].face, kFullScreenFace);
}

TEST_F(TransportTest, ACancelledOpenDialogLeavesPlaybackAlone) {
  playing(100, 1000);
  playback.item_key = "7";
  transport.bo_but_Click(4);
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{
                               "选择播放文件 影音文件|*.rm;*.rmvb;*.wmv;*.mp3;*wma;*mid;*wav;*mpg;"
                               "*mp4|所有文件|*.*"}));
  EXPECT_TRUE(player.calls.empty());
  EXPECT_EQ(playback.item_key, "7");
  EXPECT_EQ(ui.bo_but[4].face, kOpenFace);
}

TEST_F(TransportTest, AnOpenedFileStopsTheItemBeforeAndPlaysAsANewLocalItem) {
  lists.net_add(7, "t", "n", "a", 0, 1, 9);
  playing(100, 1000);
  playback.item_src = 1;
  playback.item_key = "7";
  playback.cur_pos = 100;
  playback.ep_key = "12-0-3-t";
  playback.next_link = "dadavu://qvod&&&x";
  playback.next_url = "http://media.test/5.mp4";
  dialogs.picked_file = "/home/u/Videos/movie.mkv";
  transport.bo_but_Click(4);

  EXPECT_EQ(stored(kNetList, 6), "100");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "url=/home/u/Videos/movie.mkv", "play"}));
  EXPECT_TRUE(t1().enabled());
  EXPECT_EQ(lists.list_line(kLocalList, 1), "movie.mkv|/home/u/Videos/movie.mkv|0");
  EXPECT_EQ(playback.item_src, 2);
  EXPECT_EQ(playback.item_key, "/home/u/Videos/movie.mkv");
  EXPECT_EQ(playback.ep_key, "0");   // no series continues from a file
  EXPECT_EQ(playback.next_link, "0");
  EXPECT_EQ(playback.next_url, "0");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"npc_Click 7", "npc_Click 9"}));
  EXPECT_EQ(ui.bo_name.caption, "movie.mkv");
  EXPECT_EQ(ui.bo_name.rect.left, (600 - ui.bo_name.rect.width) / 2);
}

TEST_F(TransportTest, TheNowPlayingNameIsCutTo30Columns) {
  dialogs.picked_file = "/v/一二三四五六七八九十一二三四五六七八.mp4";
  transport.bo_but_Click(4);
  EXPECT_EQ(ui.bo_name.caption, "一二三四五六七八九十一二三四五");
  EXPECT_EQ(ui.bo_name.rect.width, 30 * kStripColumnPx);
  EXPECT_EQ(ui.bo_name.rect.left, (600 - 30 * kStripColumnPx) / 2);

  dialogs.picked_file = "movie.mkv";   // no folder: no name
  transport.bo_but_Click(4);
  EXPECT_EQ(ui.bo_name.caption, "");
}

TEST_F(TransportTest, LeavingThePlayerViewStopsAndSavesEvenAfterASwallowedPress) {
  lists.local_add("a.mp4", "/m/a.mp4", 5);
  playing(100, 1000);
  playback.item_src = 2;
  playback.item_key = "/m/a.mp4";
  playback.cur_pos = 80;
  playback.skip_click = 1;   // a right press on the window surface before
  transport.view_set(1);
  EXPECT_EQ(stored(kLocalList, 2), "80");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(playback.view_mode, 1);
  EXPECT_TRUE(ui.Pic2.visible);
  EXPECT_FALSE(ui.qvod.visible);
}

TEST_F(TransportTest, ViewSetClosesTheViewItLeaves) {
  struct Case {
    int from, to;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {1, 2, {"ggx_Click"}}, {1, 1, {}}, {3, 1, {"gtv_Click"}}, {3, 3, {}}, {0, 3, {}},
  };
  for (const Case& c : cases) {
    playback.view_mode = c.from;
    rec.log.clear();
    transport.view_set(c.to);
    EXPECT_EQ(rec.log, c.log) << c.from << "->" << c.to;
    EXPECT_EQ(playback.view_mode, c.to);
    EXPECT_EQ(ui.qvod.visible, c.to != 1);
  }
}

TEST_F(TransportTest, EpisodeAndSidebarButtons) {
  transport.bo_but_Click(5);
  transport.bo_but_Click(7);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"ep_jump 1", "ep_jump 2"}));
  EXPECT_TRUE(ui.bo_but[5].enabled);
  EXPECT_EQ(ui.bo_but[5].face, kPreviousFace);
  EXPECT_EQ(ui.bo_but[7].face, kNextFace);

  const std::pair<int, const char*> sidebar[] = {{9, "npc_Click 6"}, {13, "npc_Click 15"}, {8, ""}};
  for (const auto& [tab, call] : sidebar) {
    ui.cur_tab = tab;
    rec.log.clear();
    transport.bo_but_Click(6);
    EXPECT_EQ(rec.log.empty() ? "" : rec.log.front(), std::string(call)) << tab;
  }
}

}  // namespace
}  // namespace morvel
