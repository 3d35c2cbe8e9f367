#include "common/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace morvel {

namespace {
constexpr const char* kLockName = "/morvel.lock";
}

FolderLock::FolderLock(const std::string& folder) {
  // Close-on-exec: a program the window starts must not keep the folder.
  fd_ = FileDescriptor(::open((folder + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (fd_.valid() && ::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    held_by_another_ = errno == EWOULDBLOCK;
    fd_.reset();
  }
}

}  // namespace morvel
