#pragma once
#include <sys/resource.h>

#include <csignal>

namespace morvel::testing {

// While alive, no file of this process may grow past `bytes`: writes beyond
// fail with EFBIG, as they would on a full disk.
class DiskFull {
public:
  explicit DiskFull(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace morvel::testing
