// The window's side of the progress kept by the library server: the queue of
// reports waiting for their server, and the reports and resumes of library
// episodes as they play.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/text_file.h"
#include "parts/playback/progress_queue.h"
#include "parts/playback/progress_reports.h"
#include "tests/unit/playback_fixture.h"

namespace morvel::testing {
namespace {

using E = ProgressEvent;

// Builds a report with duration 1000 and a last field of 0; `made` is the time on the machine that
// made it.
QueuedReport queued(const std::string& server, std::int64_t made, int episode, int position,
                    E event = E::Playing) {
  return QueuedReport{server, made, ProgressReport{episode, position, 1000, event, 0}};
}

std::vector<int> positions(const std::vector<QueuedReport>& batch) {
  std::vector<int> out;
  for (const QueuedReport& q : batch) out.push_back(q.report.position);
  return out;
}

TEST(ProgressQueue, KeepsWhatALaterReportDoesNotCarryAndSendsTheOldestFirst) {
  TempFolder dir;
  const std::string a = "http://a.lan:8661/0123456789abcdef0123456789abcdef/";
  const std::string b = "http://127.0.0.1:8660/";
  struct Case {
    const char* what;
    std::vector<QueuedReport> added;
    std::vector<int> kept;   // positions, oldest first
  };
  // A newer Playing or Stopped report of the same server and episode replaces the waiting one.
  // Ended, Cleared and a stop past nine tenths (950 of 1000) stay.
  const Case cases[] = {
      {"a newer position of an episode replaces the waiting one",
       {queued(a, 1, 7, 10), queued(a, 2, 7, 20), queued(a, 3, 7, 30, E::Stopped)}, {30}},
      {"episodes wait apart, in the order made",
       {queued(a, 1, 7, 10), queued(a, 2, 8, 20), queued(a, 3, 7, 30)}, {20, 30}},
      {"an end and a clear stay: a later position does not carry their marks",
       {queued(a, 1, 7, 1000, E::Ended), queued(a, 2, 7, 0, E::Cleared), queued(a, 3, 7, 5)},
       {1000, 0, 5}},
      {"a stop past nine tenths stays", {queued(a, 1, 7, 950, E::Stopped), queued(a, 2, 7, 5)},
       {950, 5}},
      {"the same episode of another server is another one",
       {queued(a, 1, 7, 10), queued(b, 2, 7, 20)}, {10, 20}},
  };
  for (const Case& c : cases) {
    // Each case reuses the same file; the queue is emptied first so cases do not mix.
    ProgressQueue queue(dir.file("q"));
    queue.drop_front(queue.size());
    for (const QueuedReport& q : c.added) queue.add(q);
    std::vector<int> all;
    for (const QueuedReport& q : queue.front(100)) all.push_back(q.report.position);
    // front returns only the leading run of one server, so when it holds less than the whole
    // queue, the file is reloaded and drained batch by batch. For a's 10 then b's 20, front gives
    // just {10}.
    if (!queue.empty() && queue.front(100).size() < queue.size()) {
      all.clear();   // another server: the front holds only the first's
      ProgressQueue copy(dir.file("q"));
      copy.load();
      while (!copy.empty()) {
        for (int p : positions(copy.front(100))) all.push_back(p);
        copy.drop_front(copy.front(100).size());
      }
    }
    EXPECT_EQ(all, c.kept) << c.what;
  }
}

TEST(ProgressQueue, ASentBatchGoesToOneServerAndTheFileKeepsTheRestAcrossAStart) {
  TempFolder dir;
  const std::string a = "http://a.lan:8661/";
  const std::string b = "http://b.lan:8661/";
  ProgressQueue queue(dir.file("progress.queue"));
  queue.add(queued(a, 1000, 1, 10));
  queue.add(queued(a, 2000, 2, 20));
  queue.add(queued(b, 3000, 3, 30));
  queue.add(queued(a, 4000, 4, 40));
  // Batch front stops at b's 30, although a's 40 comes later: a batch is a single server's leading
  // run.
  EXPECT_EQ(positions(queue.front(100)), (std::vector<int>{10, 20}));
  EXPECT_EQ(positions(queue.front(1)), (std::vector<int>{10}));
  // Aged by the clock of the machine that made them, when they are sent.
  EXPECT_EQ(batch_body(queue.front(100), 5000),
            "episode=1&position=10&duration=1000&event=play&age=4000\n"
            "episode=2&position=20&duration=1000&event=play&age=3000\n");
  // A report made at 9000 and sent at 5000 gets age 0, not a negative one. The line above shows
  // the usual case: 5000 − 1000 = 4000.
  EXPECT_TRUE(batch_body({queued(a, 9000, 1, 10)}, 5000).ends_with("&age=0\n"));   // clock back
  queue.drop_front(2);
  // A damaged line (a write cut short long ago, an edit) is skipped.
  const std::string kept = read_file_bytes(dir.file("progress.queue")).value_or("");
  // A cut-short line and a garbage line are appended after the two kept reports.
  ASSERT_TRUE(write_text_file(dir.file("progress.queue"),
                              kept + "12 http://b.lan/ episode=1&pos\nnot a line\n"));
  ProgressQueue again(dir.file("progress.queue"));
  again.load();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again.front(100).front(), queued(b, 3000, 3, 30));
  // newest finds the latest report for a server and episode pair; b has no episode 4.
  EXPECT_EQ(again.newest(a, 4)->report.position, 40);
  EXPECT_FALSE(again.newest(b, 4));
  // Rejected: an empty line, a line with no body, a non-numeric time and a non-http scheme.
  for (const char* bad : {"", "1 http://a/", "x http://a/ episode=1&position=1&duration=1&event=play&age=0",
                          "1 ftp://a/ episode=1&position=1&duration=1&event=play&age=0"}) {
    EXPECT_FALSE(parse_queued_line(bad)) << bad;
  }
}

TEST(ProgressQueue, HoldsABoundedNumberDroppingTheOldest) {
  TempFolder dir;
  std::string text;
  // kMaxWaiting + 5 lines are written; load keeps the newest kMaxWaiting, so positions 0–4 are
  // dropped and the front is 5. One more add drops 5 as well.
  for (int i = 0; i < static_cast<int>(ProgressQueue::kMaxWaiting) + 5; ++i) {
    text += queued_line(queued("http://a/", i, i + 1, i)) + "\n";
  }
  ASSERT_TRUE(write_text_file(dir.file("q"), text));
  ProgressQueue queue(dir.file("q"));
  queue.load();
  EXPECT_EQ(queue.size(), ProgressQueue::kMaxWaiting);
  EXPECT_EQ(queue.front(1).front().report.position, 5);
  queue.add(queued("http://a/", 99999, 99999, 77));
  EXPECT_EQ(queue.size(), ProgressQueue::kMaxWaiting);
  EXPECT_EQ(queue.front(1).front().report.position, 6);
}

TEST(LibraryEpisode, IsKnownByItsAddressWhateverOpenedIt) {
  struct Case {
    const char* address;
    std::optional<LibraryEpisode> episode;
  };
  // The base keeps at most one segment before qvod/ and is followed by two numbers, with the
  // extension optional. File paths, extra segments, non-numeric parts or text after the file give
  // nullopt.
  const Case cases[] = {
      {"http://127.0.0.1:8660/qvod/123456789/234567891.mp4",
       LibraryEpisode{"http://127.0.0.1:8660/", 123456789, 234567891}},
      {"http://box.lan:8661/0123456789abcdef0123456789abcdef/qvod/5/6.mkv",
       LibraryEpisode{"http://box.lan:8661/0123456789abcdef0123456789abcdef/", 5, 6}},
      {"http://box.lan/qvod/5/6", LibraryEpisode{"http://box.lan/", 5, 6}},
      {"/home/u/Videos/qvod/5/6.mp4", std::nullopt},
      {"file:///qvod/5/6.mp4", std::nullopt},
      {"http://box.lan/qvod/5/6.subs/x", std::nullopt},
      {"http://box.lan/a/b/qvod/5/6.mp4", std::nullopt},
      {"http://box.lan/qvod/x/6.mp4", std::nullopt},
      {"http://media.test/a.mp4", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(library_episode(c.address), c.episode) << c.address;
}

// The whole playback over fakes, playing library episodes of a server that
// answers as the library server does.
struct ProgressFixture : PlaybackFixture, ::testing::Test {
  static constexpr const char* kServer = "http://127.0.0.1:8660/";
  const std::string url = std::string(kServer) + "qvod/11/22.mp4";

  ProgressFixture() {
    player.media[url] = FakePlayer::Media{.duration = 1000, .seekable = true,
                                          .failure = OpenFailure::None, .bitrate = 1000,
                                          .tracks = {}};
    // Every fetch of the fake network is answered by answer().
    inet.server = [this](const FetchRequest& r) { return answer(r); };
  }
  // A GET for episode 22 returns `place`. A POST to progress is taken, line by line, only if it
  // carries kClientHeader, and gets 403 without it. Anything else gets 404.
  FetchResult answer(const FetchRequest& r) {
    if (r.url == std::string(kServer) + "progress?episode=22") {
      return FetchResult{true, 200, place};
    }
    if (r.method == "POST" && r.url == std::string(kServer) + "progress") {
      bool own = false;
      for (const auto& [name, value] : r.headers) own = own || name == kClientHeader;
      if (!own) return FetchResult{false, 403, ""};
      for (const std::string& line : text_lines(r.body)) taken.push_back(line);
      return FetchResult{true, 200, "ok 1"};
    }
    return FetchResult{false, 404, ""};
  }
  // What the monitor does every second while the clock moves on.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      clock.ms += 1000;
      player.run(1);
      monitor().tick();
      inet.run();
    }
  }
  // As a link or the command line opens an item.
  void open() {
    playback.view_mode = kPlayerView;
    player.set_url(url);
    player.play();
    monitor().set_enabled(true);
  }
  FakeTimer& progress_timer() { return static_cast<FakeTimer&>(*window_timers.progress_timer); }
  // Each taken line becomes "event@position", or "?" if it does not parse.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const std::string& line : taken) {
      const auto r = parse_report_line(line);
      out.push_back(r ? std::to_string(static_cast<int>(r->event)) + "@" + std::to_string(r->position)
                      : "?");
    }
    return out;
  }

  std::string place;   // the server's reply about episode 22
  std::vector<std::string> taken;
};

TEST_F(ProgressFixture, AnEpisodeResumesFromTheServersPlaceAndReportsAsItPlays) {
  place = "position=300&duration=1000&watched=0&age=5000";
  open();
  seconds(3);
  // The server's place of 300 is resumed, and the first report already starts at or beyond it.
  EXPECT_GE(player.position(), 300);
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(events().front(), "0@" + std::to_string(parse_report_line(taken.front())->position));
  EXPECT_GE(parse_report_line(taken.front())->position, 300);
  seconds(21);   // two reports while it plays, one every 10 s
  // 21 more seconds at one report every 10 s make 3 reports in total.
  EXPECT_EQ(taken.size(), 3u);
  // Taken at once: the window wrote no file for them.
  EXPECT_FALSE(file_exists(lists.path_of(ProgressReports::kQueueFile)));
  playback_parts.transport.transport_command(kPlayPause);
  inet.run();
  EXPECT_EQ(parse_report_line(taken.back())->event, E::Paused);
  playback_parts.transport.transport_command(kStop);
  inet.run();
  EXPECT_EQ(parse_report_line(taken.back())->event, E::Stopped);
  EXPECT_TRUE(playback_parts.progress.queue().empty());
}

TEST_F(ProgressFixture, ReportsMadeWhileTheServerIsAwayArriveInOrderWhenItAnswers) {
  open();
  seconds(2);
  // Reports made while the server is down are kept in the queue and in its file.
  inet.down = true;
  seconds(25);
  playback_parts.transport.transport_command(kStop);
  inet.run();
  const std::size_t before = taken.size();
  EXPECT_GE(playback_parts.progress.queue().size(), 1u);
  EXPECT_TRUE(file_exists(lists.path_of(ProgressReports::kQueueFile)));
  // The 30-s timer tries again while the server is away, then it answers.
  progress_timer().tick();
  inet.run();
  EXPECT_EQ(taken.size(), before);
  inet.down = false;
  clock.ms += 60000;
  progress_timer().tick();
  inet.run();
  ASSERT_GT(taken.size(), before);
  const auto last = parse_report_line(taken.back());
  EXPECT_EQ(last->event, E::Stopped);
  // The stopped report, sent 60 s later, carries an age of at least 60000 ms.
  EXPECT_GE(last->age_ms, 60000);   // aged by this machine's clock when sent
  EXPECT_TRUE(playback_parts.progress.queue().empty());
}

TEST_F(ProgressFixture, AReportStillWaitingHereIsNewerThanTheServersOlderPlace) {
  inet.down = true;
  open();
  seconds(40);
  playback_parts.transport.transport_command(kStop);
  inet.run();
  inet.down = false;
  // The server kept an older place (an hour ago); the report waiting here is
  // a minute old.
  place = "position=100&duration=1000&watched=0&age=3600000";
  inet.held.insert(std::string(kServer) + "progress");   // the queue is not taken yet
  clock.ms += 60000;
  open();
  seconds(2);
  EXPECT_GE(player.position(), 38);
  EXPECT_LT(player.position(), 100);
}

TEST_F(ProgressFixture, TheLocalListKeepsThePositionWhilePlayingSoAKillLosesLittle) {
  lists.local_add("22.mp4", url, 0);
  playback.item_src = ItemList::Local;
  playback.item_key = url;
  open();
  seconds(25);
  // After 25 s the stored local position lies between 10 and 25, so the list is updated during
  // playback.
  EXPECT_GE(int_or_zero(stored(kLocalList, 2)), 10);
  EXPECT_LE(int_or_zero(stored(kLocalList, 2)), 25);
}

TEST_F(ProgressFixture, AServerWithoutProgressDropsTheReportsForGood) {
  // Every request gets 404, so the queued reports are dropped rather than kept for a retry.
  inet.server = [](const FetchRequest&) { return FetchResult{false, 404, ""}; };
  open();
  seconds(12);
  EXPECT_TRUE(playback_parts.progress.queue().empty());
  EXPECT_GE(player.position(), 10);   // played on, nothing in its way
}

}  // namespace
}  // namespace morvel::testing
