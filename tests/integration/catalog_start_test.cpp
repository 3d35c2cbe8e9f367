// The catalog at start under load: a browser whose web process did not come
// up left the catalog on its loading box for good in about 3 of 20 starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_screen.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

// Busy processes that load the machine while they live, ended by their ids.
class MachineLoad {
public:
  explicit MachineLoad(int processes) {
    for (int i = 0; i < processes; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~MachineLoad() {
    for (const pid_t pid : pids_) kill(pid, SIGKILL);
    for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  MachineLoad(const MachineLoad&) = delete;
  MachineLoad& operator=(const MachineLoad&) = delete;

private:
  std::vector<pid_t> pids_;
};

// The catalog page is drawn: its top bar's colour (#2a2929, which the
// window's own pictures, the loading box among them, never use) fills a
// good part of the top of the window.
bool catalog_drawn() {
  const auto [left, top] = program_window_origin();
  if (left < 0) return false;
  const std::string count = command_output(
      "import -window root -crop 700x200+" + std::to_string(left) + "+" + std::to_string(top) +
      " +repage png:- 2>/dev/null | convert png:- -fill black +opaque '#2a2929' -fill white"
      " -opaque '#2a2929' -colorspace gray -format '%[fx:mean*w*h]' info: 2>/dev/null");
  return !count.empty() && std::atof(count.c_str()) > 3000;
}

// Ten starts a round, three rounds: each round within the suite's time limit.
class CatalogAtStart : public ::testing::TestWithParam<int> {};

TEST_P(CatalogAtStart, IsDrawnAtEveryStartOfALoadedMachine) {
  TempFolder app;
  UserSession user;
  WindowManager wm;
  const MachineLoad load(2);
  for (int start = 1; start <= 10; ++start) {
    ProgramProcess program(app.path(), user);
    program.start();
    ASSERT_TRUE(wait_until([] { return program_window_origin().first >= 0; }, 20s))
        << "no window at start " << start;
    // A browser that did not come up is made again after 4 s: well within this.
    const bool drawn = wait_until(catalog_drawn, 20s);
    if (!drawn) screenshot(::testing::TempDir() + "catalog_not_drawn.png");
    EXPECT_TRUE(drawn) << "round " << GetParam() << ", start " << start
                       << ": the catalog was not drawn";
    program.stop();
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeRounds, CatalogAtStart, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace morvel::testing
