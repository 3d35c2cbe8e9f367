#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace morvel::testing {

// The descriptors this process has open now.
std::size_t open_descriptors();
// The descriptors another process has open now (0 when it cannot be read).
std::size_t open_descriptors(pid_t pid);
// The sockets among them: what a server that forgets connections leaks,
// apart from the files a toolkit opens once at some point of its run.
std::size_t open_sockets(pid_t pid);
// Whether that process holds the socket listening on this TCP port, so a
// test counts the descriptors of the process that actually serves it.
bool holds_listening_socket(pid_t pid, int port);

// Leaves this process without a free descriptor while it lives: the soft
// limit is lowered to what is open plus a few, and those few are taken.
// Everything is given back when it goes.
class DescriptorShortage {
public:
  DescriptorShortage();
  ~DescriptorShortage();
  DescriptorShortage(const DescriptorShortage&) = delete;
  DescriptorShortage& operator=(const DescriptorShortage&) = delete;
  // False when the limit could not be lowered (the test then means nothing).
  bool active() const { return active_; }

private:
  rlimit saved_{};
  bool active_ = false;
  std::vector<int> taken_;
};

// Counts the warnings GLib logs (without a domain, as the program's own
// code logs them) while it lives, instead of printing them.
class WarningCount {
public:
  WarningCount();
  ~WarningCount();
  WarningCount(const WarningCount&) = delete;
  WarningCount& operator=(const WarningCount&) = delete;
  int count() const;

private:
  unsigned handler_ = 0;
  std::atomic<int> count_{0};  // the server logs on a thread of its own
};

}  // namespace morvel::testing
