#pragma once
#include <chrono>

namespace morvel {

// What one accept() on a listening socket gave, and what the loop does next.
struct Accepted {
  enum class Next {
    Take,     // a connection: take `fd`, then accept again
    Again,    // a peer's own failure: accept again now
    Drained,  // nothing waits: wait for the socket to be readable
    Pause,    // a shortage: stop accepting for `wait`
  };
  Next next = Next::Drained;
  int fd = -1;  // Take: the connection, non-blocking and close-on-exec
  std::chrono::milliseconds wait{0};
  int error = 0;      // Pause: accept()'s error
  bool warn = false;  // Pause: the first of a run, the one worth a warning
};

// What an accept loop does after accept() failed. A failure that belongs to
// one peer (it hung up before being taken, a signal) is passed over at once;
// a shortage (no descriptor, no memory) or an unknown error makes the loop
// wait before it tries again, longer each time, instead of spinning on a
// socket that stays readable while nothing can be taken from it.
class AcceptBackoff {
public:
  static constexpr std::chrono::milliseconds kFirstWait{50};
  static constexpr std::chrono::milliseconds kLongestWait{2000};

  // Accepts the next connection waiting on the non-blocking `listen_fd`.
  Accepted accept_from(int listen_fd);

  // Zero: accept again now; otherwise the pause before the next accept.
  std::chrono::milliseconds after_failure(int error);
  // An accepted connection ends a run of failures.
  void after_success() { wait_ = std::chrono::milliseconds{0}; }
  // True for the first wait of a run: the one worth a warning.
  bool first_wait() const { return wait_ == kFirstWait; }

private:
  std::chrono::milliseconds wait_{0};
};

}  // namespace morvel
