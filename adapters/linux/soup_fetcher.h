#pragma once
#include <chrono>
#include <map>

#include "ports/fetcher.h"

typedef struct _SoupSession SoupSession;

namespace morvel {

// Text fetches over HTTP with libsoup, on the main loop of the thread that
// starts them (the window's): the window lives while a reply is awaited. A
// failure, a status outside 2xx, a reply too large to be a text of the server's
// or the time-out (for the whole request, name lookup included) are failures.
class SoupFetcher : public Fetcher {
public:
  explicit SoupFetcher(std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Drops every fetch still waiting.
  ~SoupFetcher() override;
  SoupFetcher(const SoupFetcher&) = delete;
  SoupFetcher& operator=(const SoupFetcher&) = delete;

  Ticket send(const FetchRequest& request, Answered answered) override;
  void cancel(Ticket ticket) override;
  bool busy() const override { return !running_.empty(); }
  void cancel_all() override;

private:
  struct Request;
  friend struct Request;

  std::chrono::milliseconds timeout_;
  SoupSession* session_;
  Ticket last_ = 0;
  std::map<Ticket, Request*> running_;
};

}  // namespace morvel
