#include "common/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

// Whether another process finds the folder held (flock is per open file, so
// the check runs in a child of its own, as a second start would).
bool another_process_finds_it_held(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) _exit(FolderLock(folder).held_by_another() ? 1 : 0);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(FolderLock, OneProcessHoldsAFolderUntilItLetsGo) {
  testing::TempFolder dir;
  EXPECT_FALSE(another_process_finds_it_held(dir.path()));
  {
    FolderLock lock(dir.path());
    EXPECT_FALSE(lock.held_by_another());
    EXPECT_TRUE(another_process_finds_it_held(dir.path()));
  }
  EXPECT_FALSE(another_process_finds_it_held(dir.path()));
  // A folder where no lock can be made is nobody's.
  EXPECT_FALSE(FolderLock(dir.file("missing/sub")).held_by_another());
}

}  // namespace
}  // namespace morvel
