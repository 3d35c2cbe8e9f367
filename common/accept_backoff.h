#pragma once
#include <chrono>

namespace morvel {

// What an accept loop does after accept() failed. A failure that belongs to
// one peer (it hung up before being taken, a signal) is passed over at once;
// a shortage (no descriptor, no memory) or an unknown error makes the loop
// wait before it tries again, longer each time, instead of spinning on a
// socket that stays readable while nothing can be taken from it.
class AcceptBackoff {
public:
  static constexpr std::chrono::milliseconds kFirstWait{50};
  static constexpr std::chrono::milliseconds kLongestWait{2000};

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
