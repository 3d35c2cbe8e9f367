#include "playback/episodes.h"

#include <gtest/gtest.h>

#include "common/server_address.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

constexpr const char* kNextLookup = "http://srv.test/h.asp?id=12&v=0&v1=4";

struct EpisodesTest : PlaybackFixture, ::testing::Test {
  EpisodesTest() {
    config("s_h", "2");
    playback.ep_key = "12-0-3-Spider-Man";   // escaping keeps "-" in titles
  }
  Episodes& episodes = playback_parts.episodes;
};

struct ReplyCase {
  const char* what;
  bool answered;   // false: the fetch fails
  const char* reply;
  const char* next_link;
  const char* next_url;
  int next_busy;
  bool retry;
};

TEST_F(EpisodesTest, NextPrepFollowsTheServersReply) {
  const ReplyCase cases[] = {
      {"no next episode", true, "1", "1", "1", 0, false},
      {"not yet", true, "0", "0", "0", 0, false},
      {"reply with a line end", true, "1\r\n", "1", "1", 0, false},
      {"an episode", true, "第5集$http://m.test/5.mp4$web$extra",
       "dadavu://qvod&&&http%3A//m.test/5.mp4&&&Spider-Man&&&第5集&&&12&&&0&&&4",
       "http://m.test/5.mp4", 0, false},
      {"garbage", true, "<html>error</html>", "3", "0", 1, true},
      {"no address", true, "第5集$", "3", "0", 1, true},
      {"failed fetch", false, "", "3", "0", 1, true},
  };
  for (const ReplyCase& c : cases) {
    playback.next_link = playback.next_url = "0";
    playback.next_busy = 0;
    timer4->set_enabled(false);
    rec.log.clear();
    inet.requests.clear();
    inet.replies.clear();
    if (c.answered) inet.replies[kNextLookup] = c.reply;
    episodes.next_prep();
    run();
    EXPECT_EQ(inet.requests, (std::vector<std::string>{kNextLookup})) << c.what;
    EXPECT_EQ(playback.next_link, c.next_link) << c.what;
    EXPECT_EQ(playback.next_url, c.next_url) << c.what;
    EXPECT_EQ(playback.next_busy, c.next_busy) << c.what;
    EXPECT_EQ(t4().enabled(), c.retry) << c.what;
    EXPECT_EQ(rec.log, c.retry ? std::vector<std::string>{"balloon 读取下一集数据出错，稍后将重新读取！"}
                               : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(EpisodesTest, NoLookupWithTheSwitchOffOrWithoutAnEpisode) {
  config("s_h", "1");
  playback.next_link = "3";
  episodes.next_prep();
  run();
  EXPECT_EQ(playback.next_link, "0");

  config("s_h", "2");
  for (const char* key : {"0", "12-0-3", "12-0-x-title"}) {
    playback.ep_key = key;
    episodes.next_prep();
    run();
  }
  EXPECT_TRUE(inet.requests.empty());
}

TEST_F(EpisodesTest, ALocalFileNeverSendsALookupHoweverFarItIsDownloaded) {
  playing(100, 1000);
  playback.ep_key = "0";
  player.progress_ = 1000;
  for (int i = 0; i < 3; ++i) t1().tick();
  EXPECT_TRUE(inet.requests.empty());
}

TEST_F(EpisodesTest, AFailedLookupIsRetriedTwoRetryTicksLater) {
  episodes.next_prep();
  run();
  ASSERT_TRUE(t4().enabled());
  t4().tick();
  run();
  EXPECT_EQ(inet.requests.size(), 1u);
  inet.replies[kNextLookup] = "第5集$http://m.test/5.mp4";
  t4().tick();
  run();
  EXPECT_EQ(inet.requests.size(), 2u);
  EXPECT_FALSE(t4().enabled());
  EXPECT_EQ(playback.next_url, "http://m.test/5.mp4");
  EXPECT_EQ(playback.next_busy, 0);
  EXPECT_EQ(playback.retry_ticks, 0);
}

TEST_F(EpisodesTest, ASecondFailureLeavesTheMonitorFreeToAskAgain) {
  episodes.next_prep();
  run();
  t4().tick();
  run();
  t4().tick();
  run();
  EXPECT_EQ(playback.next_link, "3");
  EXPECT_EQ(playback.next_busy, 0);
  EXPECT_TRUE(t4().enabled());
}

struct JumpCase {
  int direction;
  int from_episode;
  const char* request;   // "" for none
};

TEST_F(EpisodesTest, EpisodeJumpsAskForTheNeighbourAndOpenItInTheCatalogPane) {
  const JumpCase cases[] = {
      {1, 0, ""},
      {1, 3, "http://srv.test/h.asp?id=12&v=0&v1=2"},
      {2, 3, "http://srv.test/h.asp?id=12&v=0&v1=4"},
      {7, 0, "http://srv.test/h.asp?id=12&v=0&v1=1"},
  };
  for (const JumpCase& c : cases) {
    playback.ep_key = "12-0-" + std::to_string(c.from_episode) + "-Spider-Man";
    inet.requests.clear();
    episodes.ep_jump(c.direction);
    run();
    EXPECT_EQ(inet.requests.empty() ? "" : inet.requests.front(), std::string(c.request))
        << c.direction << " " << c.from_episode;
  }

  inet.replies["http://srv.test/h.asp?id=12&v=0&v1=4"] = "第5集$http://m.test/5 a.mp4$web$x";
  playback.ep_key = "12-0-3-Spider-Man";
  episodes.ep_jump(2);
  run();
  EXPECT_EQ(web(1).calls, (std::vector<std::string>{
                              "Navigate dadavu://web&&&http%3A//m.test/5%20a.mp4&&&Spider-Man&&&"
                              "第5集&&&12&&&0&&&4&&&0"}));
}

TEST_F(EpisodesTest, AnEpisodeJumpWithoutAnEpisodeInTheReplyDoesNothing) {
  for (const char* reply : {"1", "0", "oops", "name$"}) {
    inet.replies[kNextLookup] = reply;
    episodes.ep_jump(2);
    run();
  }
  EXPECT_TRUE(web(1).calls.empty());
  EXPECT_TRUE(rec.log.empty());
}

struct EndingCase {
  const char* what;
  bool shutdown;
  const char* next_link;
  bool powered_off;
  bool end_signal;
  bool monitor_on;
  bool next_notice;
};

TEST_F(EpisodesTest, TheFourEndingsOfPlayback) {
  const EndingCase cases[] = {
      {"shutdown wins over a ready episode", true, "dadavu://qvod&&&x", true, false, false, false},
      {"lookup failed", false, "3", false, true, true, false},
      {"next episode ready", false, "dadavu://qvod&&&x", false, true, false, true},
      {"nothing next", false, "0", false, false, true, false},
      {"no next episode", false, "1", false, false, true, false},
  };
  for (const EndingCase& c : cases) {
    WindowHarness fresh;   // each ending from a clean window
    Episodes ending(fresh.parts);
    fresh.menus.check_only(c.shutdown ? "kaiqi" : "q_wu");
    fresh.playback.next_link = c.next_link;
    fresh.timer2->set_enabled(true);
    fresh.ui.bo_ad.visible = false;
    ending.timer2_tick();

    EXPECT_EQ(fresh.ui.zhun.caption, "播放完毕") << c.what;
    EXPECT_TRUE(fresh.ui.bo_ad.visible) << c.what;
    EXPECT_FALSE(fresh.ui.Qvodx.visible) << c.what;
    EXPECT_FALSE(fresh.t2().enabled()) << c.what;
    EXPECT_EQ(fresh.power.requests, c.powered_off ? std::vector<bool>{true} : std::vector<bool>{})
        << c.what;
    EXPECT_EQ(fresh.web(2).calls, c.end_signal
                                      ? std::vector<std::string>{std::string("Navigate ") + kEndSignal}
                                      : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(fresh.t1().enabled(), c.monitor_on) << c.what;
    EXPECT_EQ(fresh.ui.next_s.visible, c.next_notice) << c.what;
    EXPECT_EQ(fresh.playback.resume_pos, c.powered_off ? 0 : 1) << c.what;
  }
}

TEST_F(EpisodesTest, ARefusedShutdownIsToldAndTheMonitorGoesOn) {
  power.allowed = false;
  menus.check_only("kaiqi");
  timer1->set_enabled(true);
  episodes.timer2_tick();
  EXPECT_EQ(power.requests, std::vector<bool>{true});
  EXPECT_EQ(rec.log, std::vector<std::string>{"balloon 无法自动关机：系统没有允许关闭计算机"});
  EXPECT_TRUE(t1().enabled());
}

}  // namespace
}  // namespace morvel

namespace morvel {
namespace {

using namespace morvel::testing;

struct SlowEpisodesTest : PlaybackFixture, ::testing::Test {
  SlowEpisodesTest() {
    config("s_h", "2");
    playback.ep_key = "12-0-3-Spider-Man";
    inet.replies[kNextLookup] = "第5集$http://m.test/5.mp4";
    inet.held.insert(kNextLookup);
  }
  Episodes& episodes = playback_parts.episodes;
};

TEST_F(SlowEpisodesTest, TheMonitorWaitsForTheLookupOnItsWayInsteadOfAskingAgain) {
  episodes.next_prep();
  episodes.next_prep();   // the next tick, before the server answered
  run();
  EXPECT_EQ(inet.requests.size(), 1u);
  EXPECT_EQ(playback.next_link, "0");
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(playback.next_url, "http://m.test/5.mp4");
}

TEST_F(SlowEpisodesTest, AnAnswerAboutAnEpisodeThatNoLongerPlaysIsDropped) {
  episodes.next_prep();
  playback.ep_key = "0";   // a local file started meanwhile
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(playback.next_link, "0");
  EXPECT_EQ(playback.next_url, "0");

  const std::string jump = "http://srv.test/h.asp?id=12&v=0&v1=2";
  inet.replies[jump] = "第3集$http://m.test/3.mp4$qvod";
  playback.ep_key = "12-0-3-Spider-Man";
  episodes.ep_jump(1);
  playback.ep_key = "40-0-0-Other";
  run();
  EXPECT_TRUE(web(1).calls.empty());
}

TEST_F(SlowEpisodesTest, ANewerEpisodeButtonPressReplacesTheWaitingOne) {
  const std::string previous = "http://srv.test/h.asp?id=12&v=0&v1=2";
  inet.replies[previous] = "第3集$http://m.test/3.mp4$qvod";
  inet.held.insert(previous);
  episodes.ep_jump(1);
  episodes.ep_jump(2);
  inet.release(previous);
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(inet.cancels, 1);
  ASSERT_EQ(web(1).calls.size(), 1u);
  EXPECT_NE(web(1).calls[0].find("&&&4&&&0"), std::string::npos) << web(1).calls[0];
}

}  // namespace
}  // namespace morvel
