#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ports/fetcher.h"
#include "tests/fakes/fake_main_loop.h"

namespace morvel::testing {

// Answers from a table of replies, as the real fetcher does: the reply comes
// from the main loop (run()), never inside the call; an address without a
// reply gets the fallback reply, or fails (404) when there is none. A test
// may answer every request itself instead (`server`), or make every request
// fail as an unreachable server does (`down`). Addresses in `held` get no
// reply until release(), like a slow server.
class FakeFetcher : public Fetcher {
public:
  FakeFetcher() = default;
  FakeFetcher(const FakeFetcher&) = delete;
  FakeFetcher& operator=(const FakeFetcher&) = delete;

  void use_loop(FakeMainLoop& loop) { loop_ = &loop; }

  Ticket send(const FetchRequest& request, Answered done) override {
    requests.push_back(request.url);
    sent.push_back(request);
    const Ticket ticket = ++last_;
    waiting_[ticket] = Waiting{request, std::move(done)};
    if (!held.count(request.url)) answer_later(ticket);
    return ticket;
  }
  void cancel(Ticket ticket) override {
    if (waiting_.erase(ticket)) ++cancels;
  }
  bool busy() const override { return !waiting_.empty(); }
  void cancel_all() override {
    cancels += static_cast<int>(waiting_.size());
    waiting_.clear();
  }

  // Lets the held fetches of an address be answered (from the loop).
  void release(const std::string& url) {
    held.erase(url);
    for (const auto& [ticket, w] : waiting_) {
      if (w.request.url == url) answer_later(ticket);
    }
  }
  // Runs the main loop: replies due are delivered.
  int run() { return loop_->run(); }

  std::map<std::string, std::string> replies;
  std::set<std::string> held;
  std::string fallback;
  std::function<FetchResult(const FetchRequest&)> server;
  bool down = false;
  std::vector<std::string> requests;
  std::vector<FetchRequest> sent;
  int cancels = 0;

private:
  struct Waiting {
    FetchRequest request;
    Answered done;
  };

  FetchResult answer(const FetchRequest& request) const {
    if (down) return FetchResult{};   // a server that cannot be reached: no status
    if (server) return server(request);
    const auto reply = replies.find(request.url);
    if (reply != replies.end()) return FetchResult{true, 200, reply->second};
    // No address at all: no status either.
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
      return FetchResult{};
    }
    if (!fallback.empty()) return FetchResult{true, 200, fallback};
    return FetchResult{false, 404, ""};
  }

  void answer_later(Ticket ticket) {
    loop_->post([this, ticket] {
      const auto it = waiting_.find(ticket);
      if (it == waiting_.end()) return;   // cancelled meanwhile
      Waiting w = std::move(it->second);
      waiting_.erase(it);
      w.done(answer(w.request));
    });
  }

  FakeMainLoop own_loop_;
  FakeMainLoop* loop_ = &own_loop_;
  Ticket last_ = 0;
  std::map<Ticket, Waiting> waiting_;
};

}  // namespace morvel::testing
