#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "common/text.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
  }
  return out;
}

// The program's window on the screen: its top-left corner, or {-1, -1}.
std::pair<int, int> window_origin() {
  const std::string id = std::string(
      trim(output_of("xdotool search --onlyvisible --name '^Morvel' 2>/dev/null | head -1")));
  if (id.empty()) return {-1, -1};
  std::smatch m;
  const std::string geometry = output_of("xdotool getwindowgeometry " + id);
  if (!std::regex_search(geometry, m, std::regex("Position: (\\d+),(\\d+)"))) return {-1, -1};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// A click as the user makes it, at a point of the window.
void click(int x, int y) {
  const auto [left, top] = window_origin();
  const std::string cmd = "xdotool mousemove " + std::to_string(left + x) + " " +
                          std::to_string(top + y) + " click 1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// True when the window's video area shows a picture (not one flat colour).
bool video_shows_picture() {
  const auto [left, top] = window_origin();
  const std::string spread = output_of(
      "import -window root -crop 600x300+" + std::to_string(left + 100) + "+" +
      std::to_string(top + 150) +
      " +repage -colorspace gray -format '%[fx:standard_deviation]' info: 2>/dev/null");
  return !spread.empty() && std::atof(spread.c_str()) > 0.05;
}

void screenshot(const std::string& file) {
  (void)std::system(("import -window root '" + file + "' 2>/dev/null").c_str());
}

// The fields of the first record of a history file.
std::vector<std::string> first_record(const TempFolder& app) {
  const std::string text = app.read("date.dat");
  return split(text.substr(0, text.find("\r\n")), "|");
}

void make_clip(const std::string& file, int seconds, const char* source) {
  const std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i " + std::string(source) +
                          "=duration=" + std::to_string(seconds) +
                          ":size=320x240:rate=25 -pix_fmt yuv420p '" + file + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// A window manager for the session, ended with the test.
class WindowManager {
public:
  WindowManager() {
    pid_ = fork();
    if (pid_ == 0) {
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(500ms);
  }
  ~WindowManager() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

private:
  pid_t pid_ = -1;
};

// Points of the window (990 x 655 on its first start) where the user clicks.
constexpr std::pair<int, int> kFirstCard{100, 150};     // the catalog's first poster
constexpr std::pair<int, int> kFirstEpisode{70, 282};   // the title page's first episode
constexpr std::pair<int, int> kStop{98, 631};           // the stop button
constexpr std::pair<int, int> kPlayerTab{349, 21};      // "播放器"
constexpr std::pair<int, int> kTasksTab{885, 54};       // side panel "网络任务"
constexpr std::pair<int, int> kFirstHistoryRow{830, 76};

TEST(LibraryProgram, ANewUserPlaysASeriesFromTheCatalogAndResumesItAfterARestart) {
  TempFolder app;
  UserSession user;  // a new user's home, with a videos folder
  const std::string series = user.home() + "/Videos/仙剑";
  fs::create_directories(series);
  make_clip(series + "/第1集.mp4", 6, "testsrc2");
  make_clip(series + "/第2集.mp4", 40, "smptebars");
  make_clip(series + "/第3集.mp4", 6, "testsrc");
  const std::string shots = ::testing::TempDir() + "library_program";
  fs::create_directories(shots);
  WindowManager wm;

  {
    ProgramProcess program(app.path(), user);
    program.start();
    ASSERT_TRUE(wait_until([] { return window_origin().first >= 0; }, 20s)) << "no window";
    std::this_thread::sleep_for(3s);  // the catalog's first page
    click(kFirstCard.first, kFirstCard.second);
    std::this_thread::sleep_for(2s);
    screenshot(shots + "/title.png");
    click(kFirstEpisode.first, kFirstEpisode.second);

    // The first episode is recorded and plays on the player.
    ASSERT_TRUE(wait_until([&] { return first_record(app).size() == 7; }, 15s))
        << "nothing recorded; see " << shots;
    const auto first = first_record(app);
    EXPECT_EQ(first[1], "仙剑");
    EXPECT_EQ(first[2], "第1集");
    EXPECT_NE(first[3].find("/qvod/"), std::string::npos) << first[3];
    EXPECT_EQ(first[5], "0");
    EXPECT_TRUE(wait_until(video_shows_picture, 10s)) << "no picture on the player";
    screenshot(shots + "/playing.png");

    // The next episode is fetched ahead into the prefetch folder, then plays on its own.
    const std::string prefetch = user.home() + "/.cache/morvel/prefetch";
    bool prebuffered = false;
    const bool next_played = wait_until([&] {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(prefetch, ec)) {
        if (e.path().extension() == ".part") prebuffered = true;
      }
      const auto top = first_record(app);
      return top.size() == 7 && top[5] == "1";
    }, 30s);
    ASSERT_TRUE(next_played) << app.read("date.dat");
    EXPECT_TRUE(prebuffered) << "the next episode was not fetched ahead";
    EXPECT_EQ(first_record(app)[2], "第2集");
    EXPECT_EQ(first_record(app)[0], first[0]);
    std::this_thread::sleep_for(6s);
    EXPECT_TRUE(video_shows_picture());
    click(kStop.first, kStop.second);  // stopping stores the position
    ASSERT_TRUE(wait_until([&] { return int_or_zero(first_record(app)[6]) >= 3; }, 5s))
        << app.read("date.dat");
    program.stop();
  }
  const int saved = int_or_zero(first_record(app)[6]);

  // After a restart the history row plays the episode on from where it stopped.
  ProgramProcess again(app.path(), user);
  again.start();
  ASSERT_TRUE(wait_until([] { return window_origin().first >= 0; }, 20s));
  std::this_thread::sleep_for(3s);
  click(kPlayerTab.first, kPlayerTab.second);
  std::this_thread::sleep_for(1s);
  click(kTasksTab.first, kTasksTab.second);
  std::this_thread::sleep_for(1s);
  screenshot(shots + "/history.png");
  click(kFirstHistoryRow.first, kFirstHistoryRow.second);
  ASSERT_TRUE(wait_until(video_shows_picture, 15s)) << "the history row played nothing";
  std::this_thread::sleep_for(1s);
  screenshot(shots + "/resumed1.png");
  std::this_thread::sleep_for(3s);
  screenshot(shots + "/resumed.png");
  click(kStop.first, kStop.second);
  EXPECT_TRUE(wait_until([&] { return int_or_zero(first_record(app)[6]) >= saved + 1; }, 5s))
      << "not resumed from " << saved << ": " << app.read("date.dat");
  EXPECT_EQ(first_record(app)[2], "第2集");
}

}  // namespace
}  // namespace morvel::testing
