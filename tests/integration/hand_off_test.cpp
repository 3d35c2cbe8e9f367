#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/text_file.h"
#include "parts/lists/local_record.h"

#include "adapters/linux/unix_instance_channel.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/startup_notices.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

bool window_shown() { return window_size("Morvel") != std::make_pair(0, 0); }

// Starts the first copy; true once it serves the hand-off channel (its
// window may show a moment before it does).
bool started(UserProgram& first) {
  first.process.start();
  return wait_until([&] {
    return window_shown() &&
           std::filesystem::exists(first.session.runtime_dir() + "/" + std::string(kChannelName));
  }, 20s);
}

// Two starts of the program as a user makes them: the first stays, a second
// hands its command line over and ends.
TEST(HandOff, ASecondStartHandsItsItemToTheFirstAndEnds) {
  UserProgram first;
  TempFolder& dir = first.dir;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";

  std::filesystem::create_directories(dir.file("My Movies"));
  const std::string item = dir.file("My Movies/第1集 clip.mp4");
  dir.write("My Movies/第1集 clip.mp4", "not really a video");

  TempFolder other;
  EXPECT_EQ(run_to_end(first.session, other.path(), {item}), 0) << "the second copy did not end";
  // It handed over before preparing a folder of its own.
  for (const char* file : {"config.dll", "date.dat", "date_f.dat", "c.htm", "f.htm"}) {
    EXPECT_FALSE(std::filesystem::exists(other.file(file))) << file;
  }

  const std::string record = "第1集 clip.mp4|" + item + "|0";
  EXPECT_TRUE(wait_until([&] { return dir.read("date_f.dat").rfind(record + "\r\n", 0) == 0; },
                         10s))
      << dir.read("date_f.dat");
  EXPECT_TRUE(first.process.running());

  // Without an item the second start only brings the first window forward.
  EXPECT_EQ(run_to_end(first.session, other.path(), {}), 0);
  EXPECT_TRUE(first.process.running());
  EXPECT_TRUE(window_shown());
  EXPECT_EQ(dir.read("date_f.dat").rfind(record + "\r\n", 0), 0u);
}

// The newest lines of the local play list as its records' paths.
std::vector<std::string> local_paths(TempFolder& dir, std::size_t count) {
  std::vector<std::string> paths;
  for (const std::string& line : text_lines(dir.read("date_f.dat"))) {
    if (paths.size() == count) break;
    if (!line.empty()) paths.push_back(parse_local_record(line).path);
  }
  return paths;
}

// A shell in another folder names two files relative to it: the running
// window (started elsewhere) gets two items, the first playing, and a name
// holding a line break or "|" is one record as the open dialog stores it.
TEST(HandOff, RelativePathsFromAnotherFolderArriveAsSeparateItems) {
  UserProgram first;
  TempFolder& dir = first.dir;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";

  TempFolder shell;
  for (const char* name : {"a.mp4", "b c.mp4", "line\nbreak|bar.mp4"}) shell.write(name, "x");
  EXPECT_EQ(run_to_end(first.session, shell.path(), {"a.mp4", "b c.mp4", "line\nbreak|bar.mp4"}),
            0);
  const std::vector<std::string> want = {shell.file("a.mp4"), shell.file("b c.mp4"),
                                         shell.file("line\nbreak|bar.mp4")};
  EXPECT_TRUE(wait_until([&] { return local_paths(dir, 3) == want; }, 10s))
      << dir.read("date_f.dat");
  EXPECT_EQ(text_lines(dir.read("date_f.dat")).at(2),
            local_record_line("line\nbreak|bar.mp4", want[2], 0));
  EXPECT_TRUE(first.process.running());
}

// Options are not items: help and version print and end, an unknown one is
// an error; none of them reaches the running window.
TEST(HandOff, OptionsPrintOrFailAndAreNoItems) {
  UserSession session;
  TempFolder dir;
  struct Case { std::vector<std::string> args; int status; const char* says; };
  const Case cases[] = {
      {{"--help"}, 0, "Usage:"},
      {{"--version"}, 0, "Morvel "},
      {{"a.mp4", "--bogus"}, 2, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_to_end(session, dir.path(), c.args, 20s, dir.file("out.txt")), c.status)
        << c.args.back();
    EXPECT_NE(dir.read("out.txt").find(c.says), std::string::npos) << dir.read("out.txt");
    EXPECT_FALSE(std::filesystem::exists(dir.file("date_f.dat"))) << "a window started";
  }
}

// A running copy that does not answer (here: stopped) refuses the hand-off:
// the second copy says so and fails, and the item is not played behind its
// back once the first runs again.
TEST(HandOff, AHandOffTheRunningCopyDoesNotTakeIsReportedAndFails) {
  UserProgram first;
  TempFolder& dir = first.dir;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";
  ASSERT_TRUE(std::filesystem::exists(dir.file("date_f.dat")));

  TempFolder other;
  other.write("late.mp4", "x");
  first.process.signal(SIGSTOP);
  EXPECT_EQ(run_to_end(first.session, other.path(), {"late.mp4"}, 60s, other.file("out.txt")), 1);
  first.process.signal(SIGCONT);
  const std::string said = other.read("out.txt");
  EXPECT_NE(said.find("did not take"), std::string::npos) << said;
  EXPECT_NE(said.find(other.file("late.mp4")), std::string::npos) << said;

  // The first copy still serves; what was refused never arrives.
  TempFolder later;
  EXPECT_EQ(run_to_end(first.session, later.path(), {other.file("third.mp4")}), 0);
  const std::vector<std::string> third_item = {other.file("third.mp4")};
  EXPECT_TRUE(wait_until([&] { return local_paths(dir, 1) == third_item; }, 10s));
  EXPECT_EQ(dir.read("date_f.dat").find("late.mp4"), std::string::npos) << dir.read("date_f.dat");
}

// The running window's local play list made read-only: the handed-over item
// plays there, and the second start says it was not recorded and ends with
// a status of its own (not 0, not the 1 of a refusal).
TEST(HandOff, AHandOffThatPlaysButCannotBeRecordedIsReportedSo) {
  UserProgram first;
  TempFolder& dir = first.dir;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";
  ASSERT_TRUE(std::filesystem::exists(dir.file("date_f.dat")));
  const std::string before = dir.read("date_f.dat");
  ASSERT_EQ(chmod(dir.file("date_f.dat").c_str(), 0444), 0);

  TempFolder other;
  const std::string item = other.file("film.mp4");
  other.write("film.mp4", "not really a video");
  EXPECT_EQ(run_to_end(first.session, other.path(), {item}, 60s, other.file("out.txt")), 3);
  const std::string said = other.read("out.txt");
  EXPECT_NE(said.find("could not record"), std::string::npos) << said;
  EXPECT_NE(said.find(item), std::string::npos) << said;
  EXPECT_EQ(dir.read("date_f.dat"), before);
  EXPECT_TRUE(first.process.running());

  // Writable again: the next hand-off is taken and recorded.
  ASSERT_EQ(chmod(dir.file("date_f.dat").c_str(), 0644), 0);
  EXPECT_EQ(run_to_end(first.session, other.path(), {item}), 0);
  EXPECT_TRUE(wait_until([&] { return local_paths(dir, 1) == std::vector<std::string>{item}; },
                         10s))
      << dir.read("date_f.dat");
}

// A start in the same application folder from a session whose runtime folder
// differs (one started without XDG_RUNTIME_DIR looks in /tmp): it cannot
// reach the running window, and must not become a second window over the
// same lists and library port; it says so and ends.
TEST(HandOff, AStartThatCannotReachTheWindowOfItsFolderEndsWithoutAWindow) {
  UserProgram first;
  TempFolder& dir = first.dir;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";
  // The window's library listens once its panes start.
  ASSERT_TRUE(wait_until([&] { return !dir.read("library.port").empty(); }, 20s));
  const std::string port_before = dir.read("library.port");

  UserSession elsewhere;
  const pid_t second = fork();
  if (second == 0) {
    setenv("XDG_RUNTIME_DIR", elsewhere.runtime_dir().c_str(), 1);
    setenv("HOME", elsewhere.home().c_str(), 1);
    const int out = open(dir.file("second.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDERR_FILENO);
    execl(first.process.binary().c_str(), "morvel", dir.file("film.mp4").c_str(), nullptr);
    _exit(127);
  }
  int status = -1;
  const bool ended = wait_until([&] { return waitpid(second, &status, WNOHANG) == second; }, 30s);
  if (!ended) {
    kill(second, SIGKILL);
    waitpid(second, &status, 0);
  }
  EXPECT_TRUE(ended) << "the second start stayed (a second window)";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(dir.read("second.txt").find("another Morvel window uses"), std::string::npos)
      << dir.read("second.txt");
  EXPECT_TRUE(first.process.running());
  EXPECT_EQ(dir.read("library.port"), port_before);
  EXPECT_EQ(dir.read("date_f.dat").find("film.mp4"), std::string::npos);
}

// A launcher gave the second start a start-up id: the running window
// completes it (the desktop's busy cursor ends) when it takes the hand-off.
TEST(HandOff, AHandOffCompletesTheSecondStartsStartUpNotification) {
  UserProgram first;
  ASSERT_TRUE(started(first)) << "the first copy showed no window";

  StartupNotices notices;
  TempFolder other;
  const std::string id = "morvel-test-" + std::to_string(getpid()) + "_TIME0";
  EXPECT_EQ(run_to_end(first.session, other.path(), {}, 20s, "", {"DESKTOP_STARTUP_ID=" + id}), 0);
  EXPECT_TRUE(wait_until([&] { return notices.seen({"remove:", "ID=\"" + id + "\""}); }, 10s))
      << ::testing::PrintToString(notices.messages());
  EXPECT_TRUE(window_shown());
}

}  // namespace
}  // namespace morvel::testing
