/*
 * Opens a file only when, with every link resolved, it lies strictly inside one of the given
 * folders. It then opens the file again from a descriptor of that folder without following links:
 * with openat2 when the kernel has it, otherwise by a walk of O_NOFOLLOW openat calls. The walk's
 * result is checked once more through /proc, and either result must be a regular file.
 */
#include "library/contained_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/text.h"

namespace morvel {
namespace {

// O_NONBLOCK: a FIFO swapped in must not hang the server (it fails the
// regular-file check after).
constexpr int kFileFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The folder of `folders` that `real` lies below, or "".
std::string folder_of(const std::string& real, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    // Strictly below the folder and with a slash after it: folder "/srv/tv" matches
    // "/srv/tv/a.mkv" but neither "/srv/tv" itself nor "/srv/tvx/a.mkv"; an empty real path never
    // matches.
    if (real.size() > prefix.size() && real.compare(0, prefix.size(), prefix) == 0) return folder;
  }
  return {};
}

// ENOSYS: the kernel has no openat2.
int open_beneath_kernel(int folder_fd, const std::string& relative) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(kFileFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(syscall(SYS_openat2, folder_fd, relative.c_str(), &how, sizeof how));
}

int open_beneath_per_component(int folder_fd, const std::string& relative) {
  const std::vector<std::string> parts = split(relative, "/");
  FileDescriptor dir(fcntl(folder_fd, F_DUPFD_CLOEXEC, 0));
  for (std::size_t i = 0; dir && i + 1 < parts.size(); ++i) {
    // Each directory step is opened O_PATH without following a link, and empty, "." or ".." parts
    // are refused, so the walk can only go down.
    if (parts[i].empty() || parts[i] == "." || parts[i] == "..") return -1;
    dir = FileDescriptor(
        openat(dir.get(), parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  if (!dir || parts.back().empty() || parts.back() == "..") return -1;
  return openat(dir.get(), parts.back().c_str(), kFileFlags | O_NOFOLLOW);
}

// Where the system says an open descriptor's file is ("" when it cannot say).
std::string opened_path(int fd) {
  char buffer[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

FileDescriptor open_inside(const std::string& path,
                           const std::vector<std::string>& resolved_folders, WalkMode mode) {
  const std::string real = resolved(path);
  const std::string folder = folder_of(real, resolved_folders);
  if (folder.empty()) return {};
  const std::string relative =
      real.substr(folder.size() + (folder.back() == '/' ? 0 : 1));
  const FileDescriptor folder_fd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_fd) return {};
  FileDescriptor file;
  if (mode == WalkMode::Kernel) {
    file = FileDescriptor(open_beneath_kernel(folder_fd.get(), relative));
    // A kernel without openat2 falls through to the per-component walk below.
    if (!file && errno == ENOSYS) mode = WalkMode::PerComponent;
  }
  if (mode == WalkMode::PerComponent) {
    file = FileDescriptor(open_beneath_per_component(folder_fd.get(), relative));
    const std::string where = file ? opened_path(file.get()) : std::string();
    // When /proc cannot name the file, this check is passed over.
    if (!where.empty() && folder_of(where, resolved_folders).empty()) return {};
  }
  struct stat st {};
  if (!file || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return file;
}

}  // namespace morvel
