#include "library/contained_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

std::string read_all(const FileDescriptor& fd) {
  char buf[64];
  const ssize_t n = pread(fd.get(), buf, sizeof buf, 0);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// A library with a show, a link inside it to the show (served: the scan
// follows links that stay inside), a link to a folder outside and one to a
// file outside, a FIFO, and the outside files themselves.
class ContainedOpen : public ::testing::TestWithParam<WalkMode> {
protected:
  ContainedOpen() {
    fs::create_directories(lib() + "/Show");
    fs::create_directories(dir_.file("outside/Show"));
    TempFolder::write_to(lib() + "/Show/E1.mp4", "inside");
    TempFolder::write_to(dir_.file("outside/Show/E1.mp4"), "SECRET");
    fs::create_directory_symlink(lib() + "/Show", lib() + "/Alias");
    fs::create_directory_symlink(dir_.file("outside/Show"), lib() + "/Away");
    fs::create_symlink(dir_.file("outside/Show/E1.mp4"), lib() + "/Show/E2.mp4");
    mkfifo((lib() + "/Show/pipe.mp4").c_str(), 0600);
    roots_ = {fs::canonical(lib()).string()};
  }
  std::string lib() const { return dir_.file("lib"); }

  TempFolder dir_;
  std::vector<std::string> roots_;
};

TEST_P(ContainedOpen, OpensRegularFilesInsideTheLibraryOnly) {
  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {"/Show/E1.mp4", true},
      {"/Alias/E1.mp4", true},   // a link that stays inside
      {"/Away/E1.mp4", false},   // a folder link out of the library
      {"/Show/E2.mp4", false},   // a file link out of the library
      {"/Show/pipe.mp4", false},  // no regular file (and the open must not hang)
      {"/Show", false},
      {"/Show/none.mp4", false},
      {"/../outside/Show/E1.mp4", false},
  };
  for (const auto& c : cases) {
    const FileDescriptor fd = open_inside(lib() + c.path, roots_, GetParam());
    EXPECT_EQ(fd.valid(), c.opens) << c.path;
    if (fd) {
      EXPECT_EQ(read_all(fd), "inside") << c.path;
    }
  }
  EXPECT_FALSE(open_inside(dir_.file("outside/Show/E1.mp4"), roots_, GetParam()));
}

// A folder of the library is swapped again and again with a link to a
// folder outside (renameat2 RENAME_EXCHANGE, as an attacker with write
// access to the library would): no open may ever reach the outside file.
TEST_P(ContainedOpen, ALinkSwappedInBetweenCheckAndOpenReachesNothingOutside) {
  fs::remove(lib() + "/Away");
  fs::create_directory_symlink(dir_.file("outside/Show"), lib() + "/Swap");
  const std::string show = lib() + "/Show", swap = lib() + "/Swap";
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    for (int i = 0; i < 1000000 && !stop; ++i) {
      if (renameat2(AT_FDCWD, show.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) != 0) break;
    }
  });
  int outside = 0;
  for (int i = 0; i < 20000; ++i) {
    const FileDescriptor fd = open_inside(show + "/E1.mp4", roots_, GetParam());
    if (fd && read_all(fd) != "inside") ++outside;
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Walks, ContainedOpen,
                         ::testing::Values(WalkMode::Kernel, WalkMode::PerComponent));

}  // namespace
}  // namespace morvel
