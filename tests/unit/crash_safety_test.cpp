// A writer of the lists and the configuration is killed (SIGKILL) at random
// moments. After each kill every file must be its old or its new version,
// whole, and every change the writer saw succeed must still be there. The
// next start removes what the killed writes left beside the files.
//
// MORVEL_CRASH_TRIALS sets the number of kills (100 by default).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "parts/app/config_file.h"
#include "parts/app/startup.h"
#include "common/ini_file.h"
#include "common/js_escape.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/lists/list_files.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/temp_folder.h"
#include "tests/unit/startup_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

enum Stream { kNet, kConfig, kLocal, kStreams };

// What the writer stores for step n in each file. Titles grow and shrink so
// that the files' sizes keep changing.
std::string net_title(int n) {
  return js_escape("第" + std::to_string(n) + "集 " + std::string(n % 97, 'x'));
}
std::string net_name(int n) { return js_escape("第" + std::to_string(n) + "集"); }
std::string net_address(int n) {
  return js_escape("http://media.test/qvod/" + std::to_string(n) + ".mkv");
}
std::string net_record(int n) {
  return join({std::to_string(n), net_title(n), net_name(n), net_address(n), "1",
               std::to_string(n % 7), "0"},
              "|");
}
std::string local_name(int n) { return std::to_string(n) + ".mkv"; }
std::string local_path(int n) { return "/media/第" + std::to_string(n) + "集/" + local_name(n); }
std::string local_record(int n) { return join({local_name(n), local_path(n), "0"}, "|"); }

struct Report {
  int stream;
  int n;
};

// The child: writes step after step, reporting each change once it is made.
[[noreturn]] void run_writer(const std::string& folder, int start, int report_fd) {
  ListPages pages(folder);
  ListFiles lists(folder, pages);
  const std::string config = folder + "/" + kConfigFileName;
  const auto report = [&](int stream, int n) {
    const Report r{stream, n};
    if (write(report_fd, &r, sizeof r) != sizeof r) _exit(2);
  };
  for (int n = start; n < start + 100000; ++n) {
    if (lists.net_add(n, net_title(n), net_name(n), net_address(n), 1, n % 7, 0)) report(kNet, n);
    if (ini_write(config, "Crash", "Count", std::to_string(n))) report(kConfig, n);
    if (lists.local_add(local_name(n), local_path(n), 0)) report(kLocal, n);
  }
  _exit(0);
}

int trial_count() {
  const char* text = std::getenv("MORVEL_CRASH_TRIALS");
  const auto n = text ? parse_int(text) : std::nullopt;
  return n && *n > 0 ? *n : 100;
}

// The step numbers of a list's records, top first; nullopt when a line is not
// exactly a record the writer made (a torn or mixed file).
std::optional<std::vector<int>> record_steps(const std::string& text, Stream stream) {
  std::vector<int> steps;
  for (const std::string& line : text_lines(text)) {
    if (line.empty()) continue;
    const std::string first = field(split(line, "|"), 0);
    const auto n = parse_int(first.substr(0, first.find('.')));
    if (!n || line != (stream == kNet ? net_record(*n) : local_record(*n))) return std::nullopt;
    steps.push_back(*n);
  }
  return steps;
}

bool whole_page(const std::string& page) {
  return page.starts_with("<html><head>") && page.ends_with("</script></body></html>\r\n\r\n");
}

TEST(CrashSafety, AKilledWriterLeavesEveryFileOldOrNewAndLosesNoSavedChange) {
  TempFolder dir;
  const std::string config = dir.file(kConfigFileName);
  config_first_run(config, [] { return std::string("00-11-22-33-44-55"); });
  ASSERT_TRUE(ini_write(config, "Crash", "Count", "0"));
  const std::string config_template = dir.read(kConfigFileName);
  {
    ListPages pages(dir.path());
    ListFiles lists(dir.path(), pages);
    ASSERT_TRUE(lists.ensure_list(kNetList) && lists.ensure_list(kLocalList));
    ASSERT_TRUE(pages.list_page(kNetList) && pages.list_page(kLocalList));
  }

  // Steps each stream has committed, oldest first; the config's current value.
  std::array<std::vector<int>, kStreams> history;
  int next_step = 1;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  const int trials = trial_count();
  int kills_mid_run = 0;

  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      run_writer(dir.path(), next_step, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

    // What the writer saw succeed before it died.
    std::array<std::optional<int>, kStreams> in_flight;
    Report r{};
    while (read(fds[0], &r, sizeof r) == sizeof r) history[r.stream].push_back(r.n);
    close(fds[0]);
    for (int s = 0; s < kStreams; ++s) {
      const bool moved = !history[s].empty() && history[s].back() >= next_step;
      in_flight[s] = moved ? history[s].back() + 1 : next_step;
    }

    // The configuration: the template with the old or the new count.
    const std::string config_text = dir.read(kConfigFileName);
    const int saved_count = history[kConfig].empty() ? 0 : history[kConfig].back();
    const auto config_with = [&](int n) {
      return replace_all(config_template, "Count=0", "Count=" + std::to_string(n));
    };
    if (config_text == config_with(*in_flight[kConfig])) {
      history[kConfig].push_back(*in_flight[kConfig]);
    } else {
      ASSERT_EQ(config_text, config_with(saved_count));
    }

    // The lists: exactly the saved records, newest first, at most 101, with
    // the write in flight either done or not.
    for (Stream s : {kNet, kLocal}) {
      const auto steps = record_steps(dir.read(s == kNet ? kNetList : kLocalList), s);
      ASSERT_TRUE(steps.has_value()) << "a torn list " << s;
      if (!steps->empty() && steps->front() == *in_flight[s]) history[s].push_back(*in_flight[s]);
      std::vector<int> expected(history[s].rbegin(), history[s].rend());
      if (expected.size() > 101) expected.resize(101);
      ASSERT_EQ(*steps, expected) << "list " << s;
    }
    for (const char* page : {"c.htm", "f.htm"}) {
      ASSERT_TRUE(whole_page(dir.read(page))) << page;
    }
    if (!history[kNet].empty() && history[kNet].back() >= next_step) ++kills_mid_run;
    for (const auto& h : history) {
      if (!h.empty()) next_step = std::max(next_step, h.back() + 1);
    }
  }

  // What the kills left beside the files goes at the next start, once old
  // enough to be nobody's write in progress; nothing else is touched.
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename();
    if (name.find('.') != name.rfind('.')) leftovers.push_back(entry.path());
  }
  for (const std::string& path : leftovers) {
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, path.c_str(), old, 0);
  }
  const std::string net_before = dir.read(kNetList);
  StartupParts start(dir.path());
  ASSERT_EQ(run_startup(start.ctx), StartupOutcome::ShowWindow);
  for (const std::string& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(dir.read(kNetList), net_before);

  std::cout << "[ crash ] " << trials << " kills, " << kills_mid_run
            << " after at least one saved step, " << leftovers.size()
            << " temporary files left and removed at start, " << history[kNet].size()
            << " list records saved\n";
}

}  // namespace
}  // namespace morvel
