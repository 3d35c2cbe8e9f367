#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace morvel {

// One request: a GET, or a POST with a body (a write to the library server).
struct FetchRequest {
  std::string method = "GET";
  std::string url;
  std::string body;
  std::string content_type = "text/plain; charset=utf-8";   // of the body
  std::vector<std::pair<std::string, std::string>> headers;
};

// Its outcome. `ok` only for a 2xx reply read whole: a failure (no answer, a
// time-out, another status, a reply too large) is never an empty reply.
struct FetchResult {
  bool ok = false;
  int status = 0;      // the HTTP status; 0 when none came
  std::string text;    // the reply, decoded (decode_text); "" unless ok
};

// Text fetches from the content server. A fetch never blocks: it starts and
// returns at once, and the outcome is handed over later, from the main loop,
// never inside the call. `fetch` hands a failed or timed-out fetch over as
// the empty text, which its callers treat as a failure; `send` tells a
// failure from an empty reply. A cancelled fetch hands over nothing: its
// callback is dropped unrun.
class Fetcher {
public:
  using Done = std::function<void(const std::string& text)>;
  using Answered = std::function<void(const FetchResult& result)>;
  using Ticket = std::uint64_t;   // names one fetch; never 0

  virtual ~Fetcher() = default;
  virtual Ticket send(const FetchRequest& request, Answered answered) = 0;
  // A GET whose failure reads as "".
  Ticket fetch(const std::string& url, Done done) {
    FetchRequest request;
    request.url = url;
    return send(request, [done = std::move(done)](const FetchResult& r) { done(r.text); });
  }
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
    FetchRequest request;
    request.url = url;
    start_request(fetcher, request,
                  [done = std::move(done)](const FetchResult& r) { done(r.text); });
  }
  // The same for any request, its outcome whole.
  void start_request(Fetcher& fetcher, const FetchRequest& request, Fetcher::Answered answered) {
    cancel();
    fetcher_ = &fetcher;
    const Fetcher::Ticket started = ++started_;
    pending_ = fetcher.send(request, [this, started, answered = std::move(answered)](
                                         const FetchResult& result) {
      if (started == started_) pending_ = 0;
      answered(result);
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
