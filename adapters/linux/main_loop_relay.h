#pragma once
#include <functional>
#include <memory>

namespace morvel {

// Hands a wake-up from any thread to the GTK main loop, where it runs the
// handler. Wake-ups that come before the main loop got round to the handler
// collapse into one run; after close() none runs any more, even one already
// queued, so the owner may go away.
class MainLoopRelay {
public:
  explicit MainLoopRelay(std::function<void()> handler);
  ~MainLoopRelay();
  MainLoopRelay(const MainLoopRelay&) = delete;
  MainLoopRelay& operator=(const MainLoopRelay&) = delete;

  void post();    // any thread
  void close();   // main thread

  // For C callbacks: `data` is the relay.
  static void post_from(void* data) { static_cast<MainLoopRelay*>(data)->post(); }

private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace morvel
