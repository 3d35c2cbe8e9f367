/*
 * Tests the Episodes part. It looks up the neighbouring episode on the server with `h.asp`, using
 * the id, `v` and episode number parsed from `ep_key`, and turns a `name$address$kind$place` reply
 * into a link and a media address. It also retries failed lookups on a timer, jumps between
 * episodes by loading the built link in pane 1, and decides what happens when playback ends.
 * Lookups are asynchronous through the fake `inet` and only land after `run()`. `SlowEpisodesTest`
 * holds replies back to test what happens while a lookup is on its way, and `EpisodesTest` answers
 * at once.
 */
#include "parts/playback/episodes.h"

#include <gtest/gtest.h>

#include "common/server_address.h"
#include "tests/fakes/harness_parts.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// For the key `12-0-3-Spider-Man` the next lookup is id=12, v=0 and v1 = 3 + 1 = 4.
constexpr const char* kNextLookup = "http://srv.test/h.asp?id=12&v=0&v1=4";

struct EpisodesTest : PlaybackFixture, ::testing::Test {
  EpisodesTest() {
    // Lookups are on with `s_h` set to "2"; the switch-off test sets "1".
    config("s_h", "2");
    playback.ep_key = "12-0-3-Spider-Man";   // escaping keeps "-" in titles
  }
  Episodes& episodes = playback_parts.episodes;
};

using L = NextLookup;

// `next_busy` is stored as an int and compared against 1, so 0 means not busy.
struct ReplyCase {
  const char* what;
  bool answered;   // false: the fetch fails
  const char* reply;
  NextLookup next;        // what is known of the next episode and its link
  const char* next_link;
  NextLookup media;       // and of its address
  const char* next_url;
  int next_busy;
  bool retry;
};

TEST_F(EpisodesTest, NextPrepFollowsTheServersReply) {
  // "1" means there is no next episode and "0" means it is not known yet. A trailing CRLF is
  // ignored. A full reply gives `Found` with the address percent-encoded into the link. Garbage, a
  // missing address or a failed fetch give `Failed`, stay busy, start the retry timer and show a
  // balloon.
  const ReplyCase cases[] = {
      {"no next episode", true, "1", L::None, "", L::None, "", 0, false},
      {"not yet", true, "0", L::NotAsked, "", L::NotAsked, "", 0, false},
      {"reply with a line end", true, "1\r\n", L::None, "", L::None, "", 0, false},
      {"an episode", true, "第5集$http://m.test/5.mp4$web$extra", L::Found,
       "dadavu://qvod&&&http%3A//m.test/5.mp4&&&Spider-Man&&&第5集&&&12&&&0&&&4", L::Found,
       "http://m.test/5.mp4", 0, false},
      {"garbage", true, "<html>error</html>", L::Failed, "", L::NotAsked, "", 1, true},
      {"no address", true, "第5集$", L::Failed, "", L::NotAsked, "", 1, true},
      {"failed fetch", false, "", L::Failed, "", L::NotAsked, "", 1, true},
  };
  for (const ReplyCase& c : cases) {
    // State is reset for each case because the fixture is shared across the whole loop.
    playback.forget_next_episode();
    playback.next_busy = false;
    lookup_retry_timer->set_enabled(false);
    rec.log.clear();
    inet.requests.clear();
    inet.replies.clear();
    if (c.answered) inet.replies[kNextLookup] = c.reply;
    episodes.prepare_next_episode();
    run();
    // Every case sends exactly one request, whatever the reply.
    EXPECT_EQ(inet.requests, (std::vector<std::string>{kNextLookup})) << c.what;
    EXPECT_EQ(playback.next_lookup, c.next) << c.what;
    EXPECT_EQ(playback.next_link, c.next_link) << c.what;
    EXPECT_EQ(playback.next_media, c.media) << c.what;
    EXPECT_EQ(playback.next_url, c.next_url) << c.what;
    EXPECT_EQ(playback.next_busy, c.next_busy == 1) << c.what;
    EXPECT_EQ(lookup_retry().enabled(), c.retry) << c.what;
    EXPECT_EQ(rec.log, c.retry ? std::vector<std::string>{"balloon 读取下一集数据出错，稍后将重新读取！"}
                               : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(EpisodesTest, NoLookupWithTheSwitchOffOrWithoutAnEpisode) {
  // With the switch off, a call sends nothing and resets a previous `Failed` to `NotAsked`.
  config("s_h", "1");
  playback.next_lookup = NextLookup::Failed;
  episodes.prepare_next_episode();
  run();
  EXPECT_EQ(playback.next_lookup, NextLookup::NotAsked);

  config("s_h", "2");
  // A local file ("0"), a key with no title and a non-numeric episode each send no lookup.
  for (const char* key : {"0", "12-0-3", "12-0-x-title"}) {
    playback.ep_key = key;
    episodes.prepare_next_episode();
    run();
  }
  EXPECT_TRUE(inet.requests.empty());
}

// The key "0" marks a local file, so even full progress over three monitor ticks sends nothing.
TEST_F(EpisodesTest, ALocalFileNeverSendsALookupHoweverFarItIsDownloaded) {
  playing(100, 1000);
  playback.ep_key = "0";
  player.progress_ = 1000;
  for (int i = 0; i < 3; ++i) monitor().tick();
  EXPECT_TRUE(inet.requests.empty());
}

TEST_F(EpisodesTest, AFailedLookupIsRetriedTwoRetryTicksLater) {
  episodes.prepare_next_episode();
  run();
  ASSERT_TRUE(lookup_retry().enabled());
  // The first retry tick only counts, so the request total stays 1. The second tick asks again,
  // and its success stops the timer and resets `retry_ticks`.
  lookup_retry().tick();
  run();
  EXPECT_EQ(inet.requests.size(), 1u);
  inet.replies[kNextLookup] = "第5集$http://m.test/5.mp4";
  lookup_retry().tick();
  run();
  EXPECT_EQ(inet.requests.size(), 2u);
  EXPECT_FALSE(lookup_retry().enabled());
  EXPECT_EQ(playback.next_url, "http://m.test/5.mp4");
  EXPECT_FALSE(playback.next_busy);
  EXPECT_EQ(playback.retry_ticks, 0);
}

TEST_F(EpisodesTest, ASecondFailureLeavesTheMonitorFreeToAskAgain) {
  episodes.prepare_next_episode();
  run();
  lookup_retry().tick();
  run();
  // After a second failure the state is `Failed` and not busy, so the monitor may start a new
  // lookup. The retry timer stays enabled.
  lookup_retry().tick();
  run();
  EXPECT_EQ(playback.next_lookup, NextLookup::Failed);
  EXPECT_FALSE(playback.next_busy);
  EXPECT_TRUE(lookup_retry().enabled());
}

struct JumpCase {
  Direction direction;
  int from_episode;
  const char* request;   // "" for none
};

TEST_F(EpisodesTest, EpisodeJumpsAskForTheNeighbourAndOpenItInTheCatalogPane) {
  // Going back from episode 0 sends nothing. Going back from 3 asks for v1=2, and going forward
  // from 0 asks for v1=1.
  const JumpCase cases[] = {
      {Direction::Previous, 0, ""},
      {Direction::Previous, 3, "http://srv.test/h.asp?id=12&v=0&v1=2"},
      {Direction::Next, 3, "http://srv.test/h.asp?id=12&v=0&v1=4"},
      {Direction::Next, 0, "http://srv.test/h.asp?id=12&v=0&v1=1"},
  };
  for (const JumpCase& c : cases) {
    playback.ep_key = "12-0-" + std::to_string(c.from_episode) + "-Spider-Man";
    inet.requests.clear();
    episodes.step_episode(c.direction);
    run();
    EXPECT_EQ(inet.requests.empty() ? "" : inet.requests.front(), std::string(c.request))
        << (c.direction == Direction::Previous ? "previous " : "next ") << c.from_episode;
  }

  // The space in the address becomes %20 in the link, and the link ends with the requested place 4
  // and a trailing 0.
  inet.replies["http://srv.test/h.asp?id=12&v=0&v1=4"] = "第5集$http://m.test/5 a.mp4$web$x";
  playback.ep_key = "12-0-3-Spider-Man";
  episodes.step_episode(Direction::Next);
  run();
  EXPECT_EQ(web(1).calls, (std::vector<std::string>{
                              "load dadavu://web&&&http%3A//m.test/5%20a.mp4&&&Spider-Man&&&"
                              "第5集&&&12&&&0&&&4&&&0"}));
}

TEST_F(EpisodesTest, ALibrarysEpisodeIsLookedUpByWhatItIsAndTakesThePlaceTheLibraryGives) {
  // The playing episode's address names it: a library finds its neighbour by
  // that, whatever moved meanwhile, and says where the neighbour stands now.
  playback.ep_address = "http://127.0.0.1:8660/qvod/12/555.mp4";
  // The file name 555 in a library address adds `&after=555` to the next lookup and `&before=555`
  // to the previous one. The reply's place, 6 or 1, ends the link.
  const std::string next = std::string(kNextLookup) + "&after=555";
  inet.replies[next] = "第5集$http://127.0.0.1:8660/qvod/12/777.mp4$qvod$6";
  episodes.prepare_next_episode();
  run();
  EXPECT_EQ(inet.requests, (std::vector<std::string>{next}));
  EXPECT_EQ(playback.next_link,
            "dadavu://qvod&&&http%3A//127.0.0.1%3A8660/qvod/12/777.mp4&&&Spider-Man&&&第5集&&&"
            "12&&&0&&&6");
  const std::string previous = "http://srv.test/h.asp?id=12&v=0&v1=2&before=555";
  inet.replies[previous] = "第3集$http://127.0.0.1:8660/qvod/12/444.mp4$qvod$1";
  episodes.step_episode(Direction::Previous);
  run();
  EXPECT_EQ(inet.requests.back(), previous);
  EXPECT_EQ(web(1).calls, (std::vector<std::string>{
                              "load dadavu://qvod&&&http%3A//127.0.0.1%3A8660/qvod/12/444.mp4&&&"
                              "Spider-Man&&&第3集&&&12&&&0&&&1&&&0"}));
  // Another server's address adds nothing: it knows places only.
  for (const char* other : {"http://m.test/5.mp4", "http://h/qvod/x/5.mp4", ""}) {
    // Addresses not of the library's local form give an empty extra query, including an empty
    // address.
    EXPECT_EQ(beside_query(other, 1), "") << other;
  }
}

TEST_F(EpisodesTest, AnEpisodeJumpWithoutAnEpisodeInTheReplyDoesNothing) {
  // A reply with no usable address makes a jump do nothing: no load in pane 1 and no balloon,
  // unlike the lookup.
  for (const char* reply : {"1", "0", "oops", "name$"}) {
    inet.replies[kNextLookup] = reply;
    episodes.step_episode(Direction::Next);
    run();
  }
  EXPECT_TRUE(web(1).calls.empty());
  EXPECT_TRUE(rec.log.empty());
}

struct EndingCase {
  const char* what;
  bool shutdown;
  NextLookup next;
  bool powered_off;
  bool end_signal;
  bool monitor_on;
  bool next_notice;
};

TEST_F(EpisodesTest, TheFourEndingsOfPlayback) {
  // Shutdown wins over everything: it asks to power off, sends no end signal, leaves the monitor
  // off and sets `resume_pos` to 0. A failed lookup sends the end signal and keeps the monitor on.
  // A found episode sends the signal and shows the next notice. `NotAsked` and `None` only keep
  // the monitor on.
  const EndingCase cases[] = {
      {"shutdown wins over a ready episode", true, L::Found, true, false, false, false},
      {"lookup failed", false, L::Failed, false, true, true, false},
      {"next episode ready", false, L::Found, false, true, false, true},
      {"nothing next", false, L::NotAsked, false, false, true, false},
      {"no next episode", false, L::None, false, false, true, false},
  };
  for (const EndingCase& c : cases) {
    // Each ending uses a new harness and its own `Episodes`, so timers and calls from one case
    // cannot leak into the next.
    WindowHarness fresh;   // each ending from a clean window
    Episodes ending(episodes_deps(fresh));
    fresh.menus.check_only(c.shutdown ? "power_off" : "do_nothing");
    fresh.playback.next_lookup = c.next;
    fresh.playback.next_link = c.next == L::Found ? "dadavu://qvod&&&x" : "";
    fresh.end_timer->set_enabled(true);
    fresh.playback.shows = PlayerShows::Video;
    ending.end_tick();
    fresh.show_state();

    // Every ending shows the finished status, shows the pause box, hides the video box and stops
    // the end timer.
    EXPECT_EQ(shown(fresh.status), "播放完毕") << c.what;
    EXPECT_TRUE(fresh.ui.pause_box.visible) << c.what;
    EXPECT_FALSE(fresh.ui.video_box.visible) << c.what;
    EXPECT_FALSE(fresh.ending().enabled()) << c.what;
    EXPECT_EQ(fresh.power.requests, c.powered_off ? std::vector<bool>{true} : std::vector<bool>{})
        << c.what;
    EXPECT_EQ(fresh.web(2).calls, c.end_signal
                                      ? std::vector<std::string>{std::string("load ") + kEndSignal}
                                      : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(fresh.monitor().enabled(), c.monitor_on) << c.what;
    EXPECT_EQ(fresh.ui.next_notice.visible, c.next_notice) << c.what;
    EXPECT_EQ(fresh.playback.resume_pos, c.powered_off ? 0 : 1) << c.what;
  }
}

// A served episode cut at 40 %: the next episode was never looked up (that
// waits for most of it to be fetched). The end says the file is incomplete,
// looks the next one up and goes on to it as at any end.
TEST_F(EpisodesTest, ACutEpisodeSaysSoAndGoesOnToTheNextOne) {
  inet.replies[kNextLookup] = "第4集$http://m.test/4.mp4";
  // `ended_early_at` of 24 s is shown as 00:24. The lookup made at the end lands as `Found`, and
  // the end signal is sent as at any end.
  playback.ended_early_at = 24;
  end_timer->set_enabled(true);
  episodes.end_tick();
  run();
  EXPECT_EQ(shown(status), "播放完毕：文件不完整，只能播放到 00:24");
  EXPECT_EQ(rec.log, std::vector<std::string>{"balloon 播放完毕：文件不完整，只能播放到 00:24"});
  EXPECT_EQ(inet.requests, std::vector<std::string>{kNextLookup});
  EXPECT_EQ(playback.next_lookup, NextLookup::Found);
  EXPECT_EQ(web(2).calls, std::vector<std::string>{std::string("load ") + kEndSignal});
  EXPECT_FALSE(ending().enabled());
}

TEST_F(EpisodesTest, ARefusedShutdownIsToldAndTheMonitorGoesOn) {
  // When power-off is refused, the request is still made and a balloon explains why. The monitor
  // keeps running.
  power.allowed = false;
  menus.check_only("power_off");
  monitor_timer->set_enabled(true);
  episodes.end_tick();
  EXPECT_EQ(power.requests, std::vector<bool>{true});
  EXPECT_EQ(rec.log, std::vector<std::string>{"balloon 无法自动关机：系统没有允许关闭计算机"});
  EXPECT_TRUE(monitor().enabled());
}

}  // namespace
}  // namespace morvel

namespace morvel {
namespace {

using namespace morvel::testing;

// The fixture answers the next lookup but holds the reply until `inet.release`, so a lookup stays
// in flight.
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
  episodes.prepare_next_episode();
  // A second call while the first is still on its way sends no request and leaves the state at
  // `NotAsked`.
  episodes.prepare_next_episode();   // the next tick, before the server answered
  run();
  EXPECT_EQ(inet.requests.size(), 1u);
  EXPECT_EQ(playback.next_lookup, NextLookup::NotAsked);
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(playback.next_url, "http://m.test/5.mp4");
}

TEST_F(SlowEpisodesTest, AnAnswerAboutAnEpisodeThatNoLongerPlaysIsDropped) {
  episodes.prepare_next_episode();
  // The episode key changes before the reply lands, so the answer is dropped. The same holds for a
  // jump's reply below.
  playback.ep_key = "0";   // a local file started meanwhile
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(playback.next_lookup, NextLookup::NotAsked);
  EXPECT_EQ(playback.next_media, NextLookup::NotAsked);

  const std::string jump = "http://srv.test/h.asp?id=12&v=0&v1=2";
  inet.replies[jump] = "第3集$http://m.test/3.mp4$qvod";
  playback.ep_key = "12-0-3-Spider-Man";
  episodes.step_episode(Direction::Previous);
  playback.ep_key = "40-0-0-Other";
  run();
  EXPECT_TRUE(web(1).calls.empty());
}

TEST_F(SlowEpisodesTest, ANewerEpisodeButtonPressReplacesTheWaitingOne) {
  const std::string previous = "http://srv.test/h.asp?id=12&v=0&v1=2";
  inet.replies[previous] = "第3集$http://m.test/3.mp4$qvod";
  inet.held.insert(previous);
  // Going back and then forward cancels the waiting request once. Only the next episode's link,
  // with place 4, reaches pane 1.
  episodes.step_episode(Direction::Previous);
  episodes.step_episode(Direction::Next);
  inet.release(previous);
  inet.release(kNextLookup);
  run();
  EXPECT_EQ(inet.cancels, 1);
  ASSERT_EQ(web(1).calls.size(), 1u);
  EXPECT_NE(web(1).calls[0].find("&&&4&&&0"), std::string::npos) << web(1).calls[0];
}

}  // namespace
}  // namespace morvel
