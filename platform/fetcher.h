#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace morvel {

// Text fetches from the content server. A fetch never blocks: fetch starts
// it and returns at once, and the reply is handed to `done` later, from the
// main loop, never inside the call. A failed or timed-out fetch hands over the
// empty text, which callers treat as a failure. A cancelled fetch hands over
// nothing: its `done` is dropped unrun.
class Fetcher {
public:
  using Done = std::function<void(const std::string& text)>;
  using Ticket = std::uint64_t;   // names one fetch; never 0

  virtual ~Fetcher() = default;
  virtual Ticket fetch(const std::string& url, Done done) = 0;
  // Drops one fetch; a ticket already answered or unknown is ignored.
  virtual void cancel(Ticket ticket) = 0;
  // True while any fetch waits for its reply.
  virtual bool busy() const = 0;
  // Drops every fetch that waits.
  virtual void cancel_all() = 0;
};

// One kind of request at a time (the catalog lookup, the next episode, ...):
// a new start drops the fetch of the same kind still waiting, so the newest
// request wins. Dropping the slot drops its fetch, so a reply never reaches
// an owner that has gone.
class FetchSlot {
public:
  FetchSlot() = default;
  ~FetchSlot() { cancel(); }
  FetchSlot(const FetchSlot&) = delete;
  FetchSlot& operator=(const FetchSlot&) = delete;

  void start(Fetcher& fetcher, const std::string& url, Fetcher::Done done) {
    cancel();
    fetcher_ = &fetcher;
    const Fetcher::Ticket started = ++started_;
    pending_ =
        fetcher.fetch(url, [this, started, done = std::move(done)](const std::string& text) {
          if (started == started_) pending_ = 0;
          done(text);
        });
  }
  void cancel() {
    if (pending_ != 0 && fetcher_) fetcher_->cancel(pending_);
    pending_ = 0;
  }
  bool pending() const { return pending_ != 0; }

private:
  Fetcher* fetcher_ = nullptr;
  Fetcher::Ticket pending_ = 0;
  Fetcher::Ticket started_ = 0;
};

}  // namespace morvel
