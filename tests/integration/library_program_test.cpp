#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

#include "common/library_ports.h"
#include "common/text.h"
#include "tests/fakes/http_request.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/descriptors.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/loopback_ports.h"
#include "tests/integration/support/private_bus.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_screen.h"
#include "tests/integration/support/raw_http.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Points of the window (990 x 655 on its first start) where the user clicks.
constexpr std::pair<int, int> kFirstEpisode{70, 282};   // the title page's first episode
constexpr std::pair<int, int> kStop{98, 631};           // the stop button
constexpr std::pair<int, int> kPlayerTab{349, 21};      // "播放器"
constexpr std::pair<int, int> kTasksTab{885, 54};       // side panel "网络任务"
constexpr std::pair<int, int> kFirstHistoryRow{830, 76};

// What the user waits to see before the next click.
constexpr WindowArea kCatalogHeading{10, 48, 100, 25};     // "我的影视库"
constexpr WindowArea kFirstEpisodeArea{15, 265, 150, 30};  // the title page's first episode
constexpr WindowArea kFirstHistoryRowArea{790, 66, 110, 22};

// The player page, whose side panel shows the task list (the history) first.
void open_history() {
  click_program(kPlayerTab.first, kPlayerTab.second);
  ASSERT_TRUE(program_area_drawn(kFirstHistoryRowArea, 10s)) << "no history on the player page";
  click_program(kTasksTab.first, kTasksTab.second);
  ASSERT_TRUE(program_area_drawn(kFirstHistoryRowArea, 10s)) << "no history on the task list";
}

// Waits until the program on this bus plays 2 s past `from`, where a history
// row resumes; false when it does not, or went there through the start (a
// position between 1.5 s and 1 s short of `from` on the way; it may show the
// start for a moment before it seeks).
bool plays_on_from(const PrivateBus& bus, double from) {
  bool through_start = false;
  const bool there = wait_until([&] {
    const double position = bus.player_position();
    if (position >= 1.5 && position < from - 1) through_start = true;
    return position >= from + 2;
  }, 20s, 250ms);
  return there && !through_start;
}

// Waits until the program on this bus has played to `seconds`.
bool plays_to(const PrivateBus& bus, double seconds, std::chrono::milliseconds limit) {
  return wait_until([&] { return bus.player_position() >= seconds; }, limit, 250ms);
}

TEST(LibraryProgram, ANewUserPlaysASeriesFromTheCatalogAndResumesItAfterARestart) {
  TempFolder app;
  UserSession user;  // a new user's home, with a videos folder
  const std::string series = user.home() + "/Videos/仙剑";
  fs::create_directories(series);
  make_pattern_clip(series + "/第1集.mp4", 6, "testsrc2");
  make_pattern_clip(series + "/第2集.mp4", 40, "smptebars");
  make_pattern_clip(series + "/第3集.mp4", 6, "testsrc");
  const std::string shots = ::testing::TempDir() + "library_program";
  fs::create_directories(shots);
  WindowManager wm;
  PrivateBus bus;

  {
    ProgramProcess program(app.path(), user);
    program.start({}, {bus.env()});
    ASSERT_TRUE(program_window_shown(20s)) << "no window";
    ASSERT_NO_FATAL_FAILURE(open_first_title(kFirstEpisodeArea));
    screenshot(shots + "/title.png");
    click_program(kFirstEpisode.first, kFirstEpisode.second);

    // The first episode is recorded and plays on the player.
    ASSERT_TRUE(wait_until([&] { return first_history_record(app).size() == 7; }, 15s))
        << "nothing recorded; see " << shots;
    const auto first = first_history_record(app);
    EXPECT_EQ(first[1], "仙剑");
    EXPECT_EQ(first[2], "第1集");
    EXPECT_NE(first[3].find("/qvod/"), std::string::npos) << first[3];
    EXPECT_EQ(first[5], "0");
    EXPECT_TRUE(wait_until(program_shows_picture, 10s, 250ms)) << "no picture on the player";
    screenshot(shots + "/playing.png");

    // The next episode is fetched ahead into the download folder (none chosen:
    // ~/Media/), then plays on its own.
    const std::string prefetch = user.home() + "/Media/.morvel-prefetch";
    bool prebuffered = false;
    const bool next_played = wait_until([&] {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(prefetch, ec)) {
        if (e.path().extension() == ".part") prebuffered = true;
      }
      const auto top = first_history_record(app);
      return top.size() == 7 && top[5] == "1";
    }, 30s);
    ASSERT_TRUE(next_played) << app.read("date.dat");
    EXPECT_TRUE(prebuffered) << "the next episode was not fetched ahead";
    EXPECT_EQ(first_history_record(app)[2], "第2集");
    EXPECT_EQ(first_history_record(app)[0], first[0]);
    // Past the first episode's 6 s: the second one plays on.
    EXPECT_TRUE(plays_to(bus, 7, 20s)) << "the next episode does not play on";
    EXPECT_TRUE(program_shows_picture());
    click_program(kStop.first, kStop.second);  // stopping stores the position
    ASSERT_TRUE(wait_until([&] { return int_or_zero(first_history_record(app)[6]) >= 3; }, 5s))
        << app.read("date.dat");
    program.stop();
  }
  const int saved = int_or_zero(first_history_record(app)[6]);

  // After a restart the history row plays the episode on from where it stopped.
  ProgramProcess again(app.path(), user);
  again.start({}, {bus.env()});
  ASSERT_TRUE(program_window_shown(20s));
  ASSERT_TRUE(program_area_drawn(kCatalogHeading, 20s)) << "no catalog";
  ASSERT_NO_FATAL_FAILURE(open_history());
  screenshot(shots + "/history.png");
  click_program(kFirstHistoryRow.first, kFirstHistoryRow.second);
  ASSERT_TRUE(wait_until(program_shows_picture, 15s, 250ms)) << "the history row played nothing";
  EXPECT_TRUE(plays_on_from(bus, saved)) << "not resumed from " << saved;
  screenshot(shots + "/resumed.png");
  click_program(kStop.first, kStop.second);
  EXPECT_TRUE(wait_until([&] { return int_or_zero(first_history_record(app)[6]) >= saved + 1; }, 5s))
      << "not resumed from " << saved << ": " << app.read("date.dat");
  EXPECT_EQ(first_history_record(app)[2], "第2集");
}

// True when the window's library answers a GET of a history row's address
// (as the list keeps it, with ':' escaped) with its file, at the port the row
// was recorded at or at another port the library listened on.
bool served(const TempFolder& app, const std::string& recorded) {
  const std::string address = replace_all(recorded, "%3A", ":");
  std::smatch m;
  if (!std::regex_match(address, m, std::regex("http://127\\.0\\.0\\.1:(\\d+)(/.*)"))) return false;
  // The port taken last first: the one the library has now when another
  // program holds its usual one (and never answers there).
  const std::vector<int> ports = library_ports(app.path());
  for (auto port = ports.rbegin(); port != ports.rend(); ++port) {
    const int status = get_and_close(*port, m[2]);
    if (status == 200 || status == 206) return true;
  }
  return false;
}

// Whether the window's library lists a title among those its last scan found
// (nullopt while it answers at none of its ports).
std::optional<bool> library_lists(const TempFolder& app, const std::string& title) {
  const std::vector<int> ports = library_ports(app.path());
  for (auto port = ports.rbegin(); port != ports.rend(); ++port) {
    const HttpReply page = http_request(*port, "GET", "/js/ads/jingcai.html");
    if (page.status == 200) return page.body.find(title) != std::string::npos;
  }
  return std::nullopt;
}

// A history row recorded from the library names its episode by address
// (".../qvod/TITLE/EPISODE.mp4"): it must go on playing whatever happened to
// the library folder or the index meanwhile.
class LibraryHistory : public ::testing::Test {
protected:
  LibraryHistory() {
    fs::create_directories(videos() + "/仙剑");
    make_pattern_clip(videos() + "/仙剑/第1集.mp4", 60, "testsrc2");
    make_pattern_clip(videos() + "/仙剑/第2集.mp4", 6, "smptebars");
    fs::create_directories(shots_);
  }
  std::string videos() const { return user_.home() + "/Videos"; }
  std::string away() const { return user_.home() + "/Videos moved away"; }
  // Starts the program and waits for its catalog page.
  void start(ProgramProcess& program) {
    program.start({}, {bus_.env()});
    ASSERT_TRUE(program_window_shown(20s)) << "no window";
    ASSERT_TRUE(program_area_drawn(kCatalogHeading, 20s)) << "no catalog";
  }
  // Waits until the library's scans have (true) or have not (false) found
  // the title, as its catalog lists them.
  bool library_finds_title(bool found) {
    return wait_until([&] { return library_lists(app_, "仙剑") == found; }, 30s, 250ms);
  }
  // Plays the first row of the history for a few seconds and stops: it must
  // play the same address on from where it stopped.
  void resume(const std::string& when) {
    SCOPED_TRACE(when);
    // The library serves the episode again once its scan has found it (an
    // index made again, a folder that came late); a click before that is
    // told "not on the server", which a slow machine reaches.
    ASSERT_TRUE(wait_until([&] { return served(app_, address_); }, 60s))
        << "the library does not serve " << address_;
    ASSERT_NO_FATAL_FAILURE(open_history());
    click_program(kFirstHistoryRow.first, kFirstHistoryRow.second);
    const bool played = wait_until(program_shows_picture, 15s, 250ms);
    screenshot(shots_ + "/" + when + ".png");
    ASSERT_TRUE(played) << "the history row played nothing; see " << shots_;
    EXPECT_TRUE(plays_on_from(bus_, saved_)) << "not resumed from " << saved_;
    click_program(kStop.first, kStop.second);
    const bool moved_on = wait_until(
        [&] { return int_or_zero(first_history_record(app_)[6]) >= saved_ + 1; }, 5s);
    EXPECT_TRUE(moved_on) << "not resumed from " << saved_ << ": " << app_.read("date.dat");
    EXPECT_EQ(first_history_record(app_)[3], address_);
    saved_ = int_or_zero(first_history_record(app_)[6]);
  }

  // A first start plays the title's first episode from the catalog for a few
  // seconds and stops: the history's first row.
  void record() {
    ProgramProcess program(app_.path(), user_);
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_NO_FATAL_FAILURE(open_first_title(kFirstEpisodeArea));
    click_program(kFirstEpisode.first, kFirstEpisode.second);
    ASSERT_TRUE(wait_until([&] { return first_history_record(app_).size() == 7; }, 15s))
        << "nothing recorded";
    ASSERT_TRUE(wait_until(program_shows_picture, 10s, 250ms)) << "no picture on the player";
    ASSERT_TRUE(plays_to(bus_, 4, 10s));
    click_program(kStop.first, kStop.second);
    // Far enough from the start that a resume shows apart from a new start.
    ASSERT_TRUE(
        wait_until([&] { return int_or_zero(first_history_record(app_)[6]) >= 3; }, 5s))
        << app_.read("date.dat");
    address_ = first_history_record(app_)[3];
    saved_ = int_or_zero(first_history_record(app_)[6]);
    program.stop();
  }

  TempFolder app_;
  UserSession user_;
  WindowManager wm_;
  PrivateBus bus_;  // the programs' own, one at a time
  const std::string shots_ = ::testing::TempDir() + "library_history";
  std::string address_;  // of the recorded episode
  int saved_ = 0;        // its position in the history
};

TEST_F(LibraryHistory, ResumesAfterTheFolderWasAwayTheIndexWasRebuiltAndTheFolderCameLate) {
  record();
  if (HasFatalFailure()) return;
  {
    // The folder is away while the program runs, until a scan has seen it
    // gone, and comes back.
    ProgramProcess program(app_.path(), user_);
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_TRUE(library_finds_title(true));
    fs::rename(videos(), away());
    ASSERT_TRUE(library_finds_title(false)) << "no scan saw the folder gone";
    fs::rename(away(), videos());
    resume("after the folder was away");
    program.stop();
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(app_.file("library.db") + suffix);
  {
    ProgramProcess program(app_.path(), user_);
    ASSERT_NO_FATAL_FAILURE(start(program));
    resume("after the index was made again");
    program.stop();
  }
  {
    // The folder appears only after the program started (a disk mounted late).
    fs::rename(videos(), away());
    ProgramProcess program(app_.path(), user_);
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_TRUE(library_finds_title(false)) << "no scan without the folder";
    fs::rename(away(), videos());
    resume("after the folder came late");
    program.stop();
  }
}

// Another program took the library's port before a start: the library
// listens elsewhere for that run, rows recorded at its port still play, and
// the next start goes back to that port.
TEST_F(LibraryHistory, RowsPlayWhileTheLibrarysPortIsTakenAndItsPortComesBack) {
  const int port = refused_port();
  app_.write("library.port", std::to_string(port) + "\n");
  record();
  if (HasFatalFailure()) return;
  ASSERT_NE(address_.find("%3A" + std::to_string(port) + "/qvod/"), std::string::npos) << address_;
  {
    const TakenPort taken(port);
    ProgramProcess program(app_.path(), user_);
    ASSERT_NO_FATAL_FAILURE(start(program));
    resume("while its port is taken");
    EXPECT_EQ(library_ports(app_.path()).front(), port) << app_.read("library.port");
    program.stop();
  }
  ProgramProcess program(app_.path(), user_);
  ASSERT_NO_FATAL_FAILURE(start(program));
  EXPECT_TRUE(wait_until([&] { return holds_listening_socket(program.pid(), port); }, 10s))
      << "the library did not go back to port " << port;
  resume("once its port is free again");
  program.stop();
}

}  // namespace
}  // namespace morvel::testing
