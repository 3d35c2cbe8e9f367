#pragma once
#include <sys/types.h>

#include <string>

namespace morvel {

// One morvel-server per index: two copies over the same folders and the same
// application folder would scan, probe and write the same index file twice
// over. The lock is a POSIX record lock on a file beside the index, held
// while the object lives and let go by the system when the process ends,
// however it ends.
class ServerLock {
public:
  explicit ServerLock(const std::string& index_file);
  ~ServerLock();
  ServerLock(const ServerLock&) = delete;
  ServerLock& operator=(const ServerLock&) = delete;

  bool held() const { return fd_ >= 0 && holder_ == 0; }
  // The process that holds the lock when this one could not take it (0 when
  // unknown or when this one holds it).
  pid_t holder() const { return holder_; }
  // Why the lock could not be taken at all ("" when held or held elsewhere).
  const std::string& error() const { return error_; }

  // The lock file of an index file.
  static std::string file_of(const std::string& index_file);

private:
  int fd_ = -1;
  pid_t holder_ = 0;
  std::string error_;
};

}  // namespace morvel
