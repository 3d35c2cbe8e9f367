// Progress kept by the library server: the wire format, the rule that orders
// reports from several screens, the store, the server's paths and pages, and
// the addresses that last.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "common/progress_report.h"
#include "common/text_file.h"
#include "library/library_index.h"
#include "library/progress_rule.h"
#include "library/progress_store.h"
#include "server/library_server.h"
#include "server/server_tokens.h"
#include "tests/fakes/http_request.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::HttpReply;
using testing::TempFolder;
using testing::http_request;
using testing::port_of;
namespace fs = std::filesystem;
using E = ProgressEvent;

TEST(ProgressReportLine, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  // The fields in order are episode id, position, duration, event and age; the line names Stopped
  // as "stop".
  const ProgressReport r{123456789, 61, 1500, E::Stopped, 2500};
  EXPECT_EQ(report_line(r), "episode=123456789&position=61&duration=1500&event=stop&age=2500");
  EXPECT_EQ(parse_report_line(report_line(r)), r);
  // Each of the six events must survive the round trip.
  for (E e : {E::Start, E::Playing, E::Paused, E::Stopped, E::Ended, E::Cleared}) {
    const ProgressReport each{5, 1, 2, e, 3};
    EXPECT_EQ(parse_report_line(report_line(each)), each);
  }
  // Refused lines: an empty or incomplete line, the unknown event "skip", a negative position, a
  // non-numeric episode and a repeated key. Also refused are an age of 99999999999999999 and a
  // position of 1000000001, though both fit in a 64-bit integer.
  for (const char* bad : {"", "episode=1", "episode=1&position=2&duration=3&event=stop",
                          "episode=1&position=2&duration=3&event=skip&age=0",
                          "episode=1&position=-2&duration=3&event=stop&age=0",
                          "episode=x&position=2&duration=3&event=stop&age=0",
                          "episode=1&episode=2&position=2&duration=3&event=stop&age=0",
                          "episode=1&position=2&duration=3&event=stop&age=99999999999999999",
                          "episode=1&position=1000000001&duration=3&event=stop&age=0"}) {
    EXPECT_FALSE(parse_report_line(bad)) << bad;
  }
  // The place fields in order are position, duration, watched and age. Watched reads back as a
  // flag, so "watched=2" is refused.
  const ProgressPlace place{61, 1500, true, 42};
  EXPECT_EQ(parse_place_line(place_line(place)), place);
  EXPECT_FALSE(parse_place_line("position=1&duration=2&watched=2&age=0"));
  EXPECT_FALSE(parse_place_line(""));
}

// The conflict rule, case by case: what is kept, the report and its date (the
// server's clock minus its age), and what is kept after (nullopt: unchanged).
TEST(ProgressRule, OrdersReportsByWhenTheyHappenedAndKeepsClearsAndMarks) {
  struct Case {
    const char* what;
    std::optional<ProgressEntry> kept;
    ProgressReport report;
    std::int64_t at;
    std::optional<ProgressEntry> after;
  };
  // As these cases use them, ProgressEntry's fields are the position, the duration, the watched
  // flag, the time of the kept position, the time of the watched mark, and the time of the last
  // clear (0 for none).
  const ProgressEntry at_300{300, 1000, false, 5000, 0, 0};
  const ProgressEntry watched{0, 1000, true, 5000, 5000, 0};
  const ProgressEntry cleared{0, 1000, false, 5000, 0, 5000};
  // Nine tenths of 1000 is 900, so a stop at 900 marks watched and one at 899 does not, while a
  // pause at 950 never marks. An end resets the position to 0. A clear keeps the known duration
  // though it reports 0. Reports dated at or before the clear time (4999 against 5000) are
  // dropped.
  const Case cases[] = {
      {"a first report is kept", std::nullopt, {1, 40, 1000, E::Start, 0}, 100,
       ProgressEntry{40, 1000, false, 100, 0, 0}},
      {"a newer position replaces", at_300, {1, 320, 1000, E::Playing, 0}, 6000,
       ProgressEntry{320, 1000, false, 6000, 0, 0}},
      {"an older position does not", at_300, {1, 100, 1000, E::Stopped, 0}, 4000, std::nullopt},
      {"on equal times the later arrival wins", at_300, {1, 310, 1000, E::Paused, 0}, 5000,
       ProgressEntry{310, 1000, false, 5000, 0, 0}},
      {"the end marks watched and starts over", at_300, {1, 1000, 1000, E::Ended, 0}, 6000,
       ProgressEntry{0, 1000, true, 6000, 6000, 0}},
      {"a stop past nine tenths marks watched", at_300, {1, 900, 1000, E::Stopped, 0}, 6000,
       ProgressEntry{900, 1000, true, 6000, 6000, 0}},
      {"a stop before does not", at_300, {1, 899, 1000, E::Stopped, 0}, 6000,
       ProgressEntry{899, 1000, false, 6000, 0, 0}},
      {"a pause past nine tenths does not", at_300, {1, 950, 1000, E::Paused, 0}, 6000,
       ProgressEntry{950, 1000, false, 6000, 0, 0}},
      {"an older end still marks, keeping the newer position", at_300,
       {1, 1000, 1000, E::Ended, 0}, 4000, ProgressEntry{300, 1000, true, 5000, 4000, 0}},
      {"playing again does not unmark", watched, {1, 20, 1000, E::Playing, 0}, 6000,
       ProgressEntry{20, 1000, true, 6000, 5000, 0}},
      {"a clear unmarks and empties", watched, {1, 0, 0, E::Cleared, 0}, 6000,
       ProgressEntry{0, 1000, false, 6000, 5000, 6000}},
      {"an older clear unmarks an older mark but keeps the newer position",
       ProgressEntry{300, 1000, true, 5000, 3000, 0}, {1, 0, 0, E::Cleared, 0}, 4000,
       ProgressEntry{300, 1000, false, 5000, 3000, 4000}},
      {"an older clear keeps a newer mark", ProgressEntry{0, 1000, true, 5000, 5000, 0},
       {1, 0, 0, E::Cleared, 0}, 4000, ProgressEntry{0, 1000, true, 5000, 5000, 4000}},
      {"a report from before the clear changes nothing", cleared,
       {1, 700, 1000, E::Stopped, 0}, 4999, std::nullopt},
      {"nor an end from before it", cleared, {1, 1000, 1000, E::Ended, 0}, 4000, std::nullopt},
      {"a report after the clear counts", cleared, {1, 700, 1000, E::Stopped, 0}, 5001,
       ProgressEntry{700, 1000, false, 5001, 0, 5000}},
      {"an unknown length keeps the known one", at_300, {1, 320, 0, E::Playing, 0}, 6000,
       ProgressEntry{320, 1000, false, 6000, 0, 0}},
      {"the same report twice changes nothing the second time",
       ProgressEntry{320, 1000, false, 6000, 0, 0}, {1, 320, 1000, E::Playing, 0}, 6000,
       std::nullopt},
  };
  // apply_report takes the server's time apart from the report. It returns nullopt when the kept
  // entry would not change, as the repeated report shows.
  for (const Case& c : cases) {
    EXPECT_EQ(apply_report(c.kept, c.report, c.at), c.after) << c.what;
  }
}

TEST(ProgressStore, AppliesReportsInOrderDatedByTheServersClockAndCountsVersions) {
  TempFolder dir;
  // progress_file_for puts ".progress" before the ".db" extension and keeps any suffix already in
  // the name.
  EXPECT_EQ(progress_file_for(dir.file("library.db")), dir.file("library.progress.db"));
  EXPECT_EQ(progress_file_for(dir.file("library-0a0b0c0d.db")),
            dir.file("library-0a0b0c0d.progress.db"));
  auto store = ProgressStore::open(dir.file("p.db"));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->version(), 0);
  // A screen two hours ahead sends a report made 60 s ago; another sends one
  // made now. By the server's clock the second is the newer one.
  EXPECT_EQ(store->apply("", {{7, 500, 1000, E::Stopped, 60000}}, 1'000'000), 1);
  // Dates are the clock minus the age. The first report is dated 1,000,000 − 60,000 = 940,000 and
  // this one 1,000,000, so position 200 wins. Each apply returns how many entries changed.
  EXPECT_EQ(store->apply("", {{7, 200, 1000, E::Playing, 0}}, 1'000'000), 1);
  EXPECT_EQ(store->entry("", 7)->position, 200);
  // A late queue: older reports change nothing.
  EXPECT_EQ(store->apply("", {{7, 900, 1000, E::Paused, 30000}, {7, 901, 1000, E::Paused, 29000}},
                         1'000'100),
            0);
  // The version counts apply calls that changed something: 1 after the first and 2 after the
  // second. The late queue, dated 970,100 and 971,100, changed nothing and left it at 2.
  EXPECT_EQ(store->version(), 2);
  // Persons are apart.
  EXPECT_EQ(store->apply("ann", {{7, 10, 1000, E::Start, 0}, {8, 20, 1000, E::Start, 0}}, 2'000'000),
            2);
  // ann's apply changed two entries but raised the version only to 3, and it left the unnamed
  // person's entries untouched.
  EXPECT_EQ(store->entry("", 7)->position, 200);
  EXPECT_FALSE(store->entry("", 8));
  const auto recent = store->newest("ann", 10);
  ASSERT_EQ(recent.size(), 2u);
  // newest lists the newest date first. Both reports are dated 2,000,000, so the one applied
  // later, episode 8, comes first.
  EXPECT_EQ(recent[0].first, 8);   // the same time: the later report first
  EXPECT_EQ(store->version(), 3);
  // Kept across an opening.
  store.reset();
  // Reopening the same file must give back both the entries and the version count.
  store = ProgressStore::open(dir.file("p.db"));
  EXPECT_EQ(store->entry("", 7)->position, 200);
  EXPECT_EQ(store->version(), 3);
}

// --- the server ---


constexpr const char* kClient = "X-Morvel-Client: 1\r\n";

class ProgressServerTest : public ::testing::Test {
protected:
  // Each test gets three one-byte episode files under one title folder and a server running on the
  // port that start() reports.
  ProgressServerTest() {
    fs::create_directories(dir_.file("videos/Show"));
    for (int i = 1; i <= 3; ++i) {
      TempFolder::write_to(dir_.file("videos/Show/E" + std::to_string(i) + ".mp4"), "x");
    }
    start();
  }
  void start() {
    LibraryServerOptions options;
    options.app_folder = dir_.path();
    options.config_file = dir_.file("config.dll");
    options.folders = {dir_.file("videos")};
    options.poster_folder = dir_.file("posters");
    options.probe_media = false;
    server_ = std::make_unique<LibraryServer>(options);
    port_ = port_of(server_->start());
  }
  // Ids come from stable_id of the full path, so the same file keeps the same id when the index is
  // made again.
  int episode(int n) { return stable_id(dir_.file("videos/Show/E" + std::to_string(n) + ".mp4")); }
  int title() { return stable_id(dir_.file("videos/Show")); }
  // Posts one report line with duration 1000 and age 0. The headers default to the client header
  // so that callers can drop it or add to it.
  HttpReply report(int n, int position, const char* event, const std::string& headers = kClient) {
    return http_request(port_, "POST", "/progress", headers,
                "episode=" + std::to_string(episode(n)) + "&position=" + std::to_string(position) +
                    "&duration=1000&event=" + event + "&age=0\n");
  }

  TempFolder dir_;
  std::unique_ptr<LibraryServer> server_;
  int port_ = 0;
};

TEST_F(ProgressServerTest, KeepsAPlaceWrittenByTheProgramAndTellsIt) {
  ASSERT_EQ(http_request(port_, "GET", "/progress?episode=" + std::to_string(episode(1))).body, "");
  const HttpReply written = report(1, 300, "stop");
  EXPECT_EQ(written.status, 200);
  // The reply carries the store's version, as the second batch below shows: one report is applied
  // there, yet the reply is "ok 2".
  EXPECT_EQ(written.body, "ok 1");
  const auto place =
      parse_place_line(http_request(port_, "GET", "/progress?episode=" + std::to_string(episode(1))).body);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->position, 300);
  EXPECT_FALSE(place->watched);
  EXPECT_EQ(http_request(port_, "GET", "/progress/version").body, "1");
  // A batch: lines that are no reports are skipped, the others applied in order.
  EXPECT_EQ(http_request(port_, "POST", "/progress", kClient,
                 "garbage\nepisode=" + std::to_string(episode(2)) +
                     "&position=1000&duration=1000&event=end&age=0\n")
                .body,
            "ok 2");
  // A body with no valid line is a 400, and so is a read with a non-numeric episode.
  EXPECT_EQ(http_request(port_, "POST", "/progress", kClient, "garbage\n").status, 400);
  EXPECT_EQ(http_request(port_, "GET", "/progress?episode=x").status, 400);
}

TEST_F(ProgressServerTest, RefusesWritesAPageCouldForgeAndCrossSiteRequests) {
  // No header of the program's own: a plain form of any page could send it.
  EXPECT_EQ(report(1, 300, "stop", "").status, 403);
  // Another site's script, with or without the header (a browser would not
  // send the header without the server's consent; refused anyway).
  EXPECT_EQ(report(1, 300, "stop", std::string(kClient) + "Origin: http://evil.example\r\n").status,
            403);
  // Reads that carry a foreign Origin, including the literal "null" origin, are refused too, not
  // only writes.
  EXPECT_EQ(http_request(port_, "GET", "/", "Origin: http://evil.example\r\n").status, 403);
  EXPECT_EQ(http_request(port_, "GET", "/tj/tj.asp", "Origin: http://evil.example\r\n").status, 403);
  EXPECT_EQ(http_request(port_, "GET", "/progress/version", "Origin: null\r\n").status, 403);
  // The refused write left no place for episode 1.
  EXPECT_EQ(http_request(port_, "GET", "/progress?episode=" + std::to_string(episode(1))).body, "");
  // A write anywhere else is no write.
  EXPECT_EQ(http_request(port_, "POST", "/tj/tj.asp", kClient, "x").status, 405);
  // The server's own pages, which name it, may write.
  EXPECT_EQ(report(1, 300, "stop",
                   std::string(kClient) + "Origin: http://127.0.0.1:" + std::to_string(port_) +
                       "\r\n")
                .status,
            200);
}

TEST_F(ProgressServerTest, PagesShowWhatIsWatchedAndKeepItWhenTheIndexIsMadeAgain) {
  // E1 ends, which marks it watched and resets its position. E2 pauses at 250 of 1000, which the
  // home row shows as width:25% and the title page as 04:10, since 250 s is 4 min 10 s.
  report(1, 1000, "end");
  report(2, 250, "pause");
  const std::string home = http_request(port_, "GET", "/").body;
  const std::size_t row = home.find("继续观看");
  ASSERT_NE(row, std::string::npos) << home;
  // The row links to E2 by its index 1 in the title.
  EXPECT_NE(home.find("rodorad://" + std::to_string(title()) + "-0-1-", row), std::string::npos);
  EXPECT_NE(home.find("width:25%", row), std::string::npos);
  EXPECT_NE(home.find("progress/version"), std::string::npos);
  const std::string page = http_request(port_, "GET", "/title.htm?id=" + std::to_string(title())).body;
  EXPECT_NE(page.find("已看完"), std::string::npos);
  EXPECT_NE(page.find("data-clear=\"" + std::to_string(episode(1)) + "\""), std::string::npos);
  EXPECT_NE(page.find("看到 04:10"), std::string::npos);
  // Episode 2 watched too: the next row offers episode 3.
  report(2, 1000, "end");
  const std::string next = http_request(port_, "GET", "/").body;
  EXPECT_EQ(next.find("继续观看"), std::string::npos);
  ASSERT_NE(next.find("下一集"), std::string::npos);
  // With E1 and E2 watched, the next-episode row links to index 2, which is E3.
  EXPECT_NE(next.find("rodorad://" + std::to_string(title()) + "-0-2-"), std::string::npos);
  // The index deleted and made again: the same ids, the same places.
  server_.reset();
  fs::remove(dir_.file("library.db"));
  start();
  EXPECT_NE(http_request(port_, "GET", "/").body.find("下一集"), std::string::npos);
}

// --- addresses that last ---

// morvel-server's standard output, `lines` of it, and its process.
class ServerRun {
public:
  // Forks and runs binary with args, its standard output on a pipe. The parent reads one byte at a
  // time until `lines` newline-ended lines are in or the pipe ends, so a last line without a
  // newline is dropped.
  ServerRun(const std::string& binary, const std::vector<std::string>& args, int lines) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // In the child only, stdout becomes the pipe's write end. If execv fails, _exit(127) leaves
      // without running the test's own code.
      dup2(out[1], 1);
      close(out[0]);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    // The parent closes its write end so that read returns 0 once the child exits, instead of
    // waiting for ever.
    close(out[1]);
    std::string line;
    char c;
    // Stopping after `lines` lines leaves the server running; the destructor ends it.
    while (static_cast<int>(lines_.size()) < lines && read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
      } else {
        lines_.push_back(line);
        line.clear();
      }
    }
    close(out[0]);
  }
  ~ServerRun() {
    // pid_ stays -1 if pipe or fork failed, so nothing is signalled then. waitpid reaps the child
    // after SIGTERM.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::vector<std::string> lines_;

private:
  pid_t pid_ = -1;
};

TEST(MorvelServerTokens, TheAddressLastsAcrossRestartsUntilANewTokenIsAskedFor) {
  TempFolder dir;
  fs::create_directories(dir.file("v/T"));
  TempFolder::write_to(dir.file("v/T/E1.mp4"), "x");
  const std::string binary = dir.file("morvel-server");
  fs::copy_file(MORVEL_SERVER_BINARY, binary);
  // --person ann asks for a second address, which is printed on the second line with the name
  // after it.
  const std::vector<std::string> args{"--listen", "0.0.0.0:0", "--person", "ann", dir.file("v")};
  std::vector<std::string> first;
  {
    ServerRun run(binary, args, 2);
    first = run.lines_;
  }
  ASSERT_EQ(first.size(), 2u);
  // A token is 32 lowercase hex digits between host:port and the final slash. The first line must
  // be only the address; the second contains one.
  const std::regex address("http://[^/]+:\\d+/([0-9a-f]{32})/");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(first[0], m, address)) << first[0];
  const std::string household = m[1];
  ASSERT_TRUE(std::regex_search(first[1], m, address)) << first[1];
  const std::string ann = m[1];
  EXPECT_NE(household, ann);
  EXPECT_TRUE(first[1].ends_with(" ann"));
  // Kept beside the index, for its owner only.
  const std::string kept = dir.file("library-" +
                                    [&] {
                                      // The file name holds stable_id of the library folder plus a
                                      // newline, written as eight hex digits.
                                      char name[16];
                                      std::snprintf(name, sizeof name, "%08x",
                                                    static_cast<unsigned>(
                                                        stable_id(dir.file("v") + "\n")));
                                      return std::string(name);
                                    }() +
                                    ".tokens");
  struct stat st {};
  ASSERT_EQ(stat(kept.c_str(), &st), 0);
  // Mode 0600: only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    ServerRun again(binary, args, 2);
    ASSERT_EQ(again.lines_.size(), 2u);
    // A second run with the same arguments prints the same two tokens.
    EXPECT_NE(again.lines_[0].find(household), std::string::npos);
    EXPECT_NE(again.lines_[1].find(ann), std::string::npos);
  }
  std::vector<std::string> renewed_args = args;
  // --new-token goes before the other arguments, and both tokens must change.
  renewed_args.insert(renewed_args.begin(), "--new-token");
  {
    ServerRun renewed(binary, renewed_args, 2);
    ASSERT_EQ(renewed.lines_.size(), 2u);
    EXPECT_EQ(renewed.lines_[0].find(household), std::string::npos);
    EXPECT_EQ(renewed.lines_[1].find(ann), std::string::npos);
  }
}

TEST(ServerTokens, ReadsOnlyWellFormedLinesAndKeepsOthersTokens) {
  TempFolder dir;
  const std::string file = dir.file("library.tokens");
  EXPECT_EQ(tokens_file_for(dir.file("library.db")), file);
  const std::string a(32, 'a'), b(32, 'b');
  // Four lines: a household token, bob's token, a short token and 32 'G's, which are not hex
  // digits. The last two must be ignored.
  ASSERT_TRUE(write_text_file(file, a + "\n" + b + " bob\nshort\n" + std::string(32, 'G') + "\n"));
  // Serving the household and ann yields a's token with an empty person, plus a token for ann, who
  // is not in the file.
  const auto served = kept_tokens(file, true, {"ann"}, false, nullptr);
  ASSERT_TRUE(served);
  ASSERT_EQ(served->size(), 2u);
  EXPECT_EQ((*served)[0], (ServerToken{a, ""}));
  EXPECT_EQ((*served)[1].person, "ann");
  const auto stored = parse_tokens(read_file_bytes(file).value_or(""));
  // The file then holds three tokens: a, bob's b and one for ann; the malformed lines are not
  // among them.
  ASSERT_EQ(stored.size(), 3u);   // bob's is kept although not served now
  EXPECT_EQ(stored[1], (ServerToken{b, "bob"}));
  // Person names may not be empty or contain a space or a slash; non-ASCII letters are allowed.
  EXPECT_FALSE(valid_person_name("a b"));
  EXPECT_FALSE(valid_person_name(""));
  EXPECT_FALSE(valid_person_name("a/b"));
  EXPECT_TRUE(valid_person_name("小明"));
}

}  // namespace
}  // namespace morvel
