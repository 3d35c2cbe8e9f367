/*
 * Checks `ProcProcessTable` against the live system. The test process must appear with the
 * executable and name that `/proc/self/exe` gives, in a list sorted by pid. A spawned `sleep` must
 * be listed, ended by `terminate`, and gone once reaped, after which a second `terminate` fails.
 */
#include "adapters/linux/proc_process_table.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

extern char** environ;

namespace morvel::testing {
namespace {

// Linear search; the pointer it returns points into `list`, so it is valid only while that vector
// lives.
const ProcessInfo* find_pid(const std::vector<ProcessInfo>& list, int pid) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [pid](const ProcessInfo& p) { return p.pid == pid; });
  return it == list.end() ? nullptr : &*it;
}

TEST(ProcProcessTable, ListsThisProcessWithItsExecutable) {
  ProcProcessTable table;
  const auto list = table.list();
  const ProcessInfo* self = find_pid(list, getpid());
  ASSERT_NE(self, nullptr);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(self->exe_path, exe);
  EXPECT_EQ(self->name, std::filesystem::path(exe).filename().string());
  // Sorting by pid is part of what `list()` promises.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                             [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; }));
}

TEST(ProcProcessTable, EndsAChildProcess) {
  pid_t child = 0;
  char sleep_name[] = "sleep";
  char forever[] = "600";
  char* argv[] = {sleep_name, forever, nullptr};
  ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);

  ProcProcessTable table;
  const auto list = table.list();
  const ProcessInfo* listed = find_pid(list, child);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->name, "sleep");
  EXPECT_TRUE(listed->exe_path.ends_with("/sleep")) << listed->exe_path;

  EXPECT_TRUE(table.terminate(child));
  int status = 0;
  // Reaping matters: an unreaped child stays in `/proc` as a zombie and would still be listed
  // below.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // `terminate` must end the child by a signal, not by a normal exit.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(find_pid(table.list(), child), nullptr);
  // Once the pid is gone and reaped, `terminate` reports false.
  EXPECT_FALSE(table.terminate(child));
}

}  // namespace
}  // namespace morvel::testing
