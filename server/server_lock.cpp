/*
 * Takes an exclusive, non-blocking write lock over the whole lock file. On failure it records
 * either an error text or the pid of the process holding the lock.
 */
#include "server/server_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvel {

std::string ServerLock::file_of(const std::string& index_file) { return index_file + ".server"; }

ServerLock::ServerLock(const std::string& index_file) {
  const std::string path = file_of(index_file);
  // `O_NOFOLLOW` refuses a lock path that is a symbolic link.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error_ = path + ": " + std::strerror(errno);
    return;
  }
  // A zero start and length lock the whole file, whatever its size.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd_, F_SETLK, &lock) == 0) return;
  if (errno != EACCES && errno != EAGAIN) {
    error_ = path + ": " + std::strerror(errno);
    close(fd_);
    fd_ = -1;
    return;
  }
  struct flock other {};
  other.l_type = F_WRLCK;
  other.l_whence = SEEK_SET;
  // -1 when the other holder let go between the two calls.
  holder_ = fcntl(fd_, F_GETLK, &other) == 0 && other.l_type != F_UNLCK ? other.l_pid : -1;
  close(fd_);
  fd_ = -1;
}

ServerLock::~ServerLock() {
  if (fd_ >= 0) close(fd_);  // closing lets the lock go
}

}  // namespace morvel
