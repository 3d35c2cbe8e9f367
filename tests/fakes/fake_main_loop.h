#pragma once
#include <deque>
#include <functional>
#include <utility>

namespace morvel::testing {

// The window's main loop as the fakes see it: work posted by a fake (a
// navigation asked of a pane, a server reply) runs later, in posting order,
// when the test runs the loop, never inside the call that posted it.
class FakeMainLoop {
public:
  void post(std::function<void()> work) { queue_.push_back(std::move(work)); }

  // Runs posted work, and work posted meanwhile, until none is left or the
  // step limit is reached (a link that keeps leading to more work); the
  // number of steps run.
  int run(int limit = 1000) {
    int steps = 0;
    while (!queue_.empty() && steps < limit) {
      auto work = std::move(queue_.front());
      queue_.pop_front();
      work();
      ++steps;
    }
    return steps;
  }
  bool idle() const { return queue_.empty(); }

private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace morvel::testing
