#pragma once
#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/fetcher.h"

typedef struct _GCancellable GCancellable;
typedef struct _SoupSession SoupSession;

namespace morvel {

// Text fetches over HTTP with libsoup. OpenURL blocks the calling thread
// without running its main loop (no window event is handled meanwhile) and
// gives up after the time-out, so a dead server cannot freeze the window for
// good. A failure, a status outside 2xx or the time-out give "". Cancel and
// StillExecuting may be called from any thread.
class SoupFetcher : public Fetcher {
public:
  explicit SoupFetcher(std::chrono::milliseconds timeout = std::chrono::seconds(15));
  ~SoupFetcher() override;
  SoupFetcher(const SoupFetcher&) = delete;
  SoupFetcher& operator=(const SoupFetcher&) = delete;

  std::string OpenURL(const std::string& url) override;
  bool StillExecuting() const override { return executing_; }
  void Cancel() override;

private:
  std::chrono::milliseconds timeout_;
  SoupSession* session_;
  std::atomic<bool> executing_{false};
  std::mutex mutex_;
  GCancellable* running_ = nullptr;  // the request's, while one runs
};

}  // namespace morvel
