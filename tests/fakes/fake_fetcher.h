#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/fetcher.h"
#include "tests/fakes/fake_main_loop.h"

namespace morvel::testing {

// Answers from a table of replies, as the real fetcher does: the reply comes
// from the main loop (run()), never inside fetch; an address without a reply
// gets the fallback reply, none ("": the fetch fails) unless a test sets it.
// Addresses in `held` get no reply until release(), like a slow server.
class FakeFetcher : public Fetcher {
public:
  FakeFetcher() = default;
  FakeFetcher(const FakeFetcher&) = delete;
  FakeFetcher& operator=(const FakeFetcher&) = delete;

  void use_loop(FakeMainLoop& loop) { loop_ = &loop; }

  Ticket fetch(const std::string& url, Done done) override {
    requests.push_back(url);
    const Ticket ticket = ++last_;
    waiting_[ticket] = Waiting{url, std::move(done)};
    if (!held.count(url)) answer_later(ticket);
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
      if (w.url == url) answer_later(ticket);
    }
  }
  // Runs the main loop: replies due are delivered.
  int run() { return loop_->run(); }

  std::map<std::string, std::string> replies;
  std::set<std::string> held;
  std::string fallback;
  std::vector<std::string> requests;
  int cancels = 0;

private:
  struct Waiting {
    std::string url;
    Done done;
  };

  void answer_later(Ticket ticket) {
    loop_->post([this, ticket] {
      const auto it = waiting_.find(ticket);
      if (it == waiting_.end()) return;   // cancelled meanwhile
      Waiting w = std::move(it->second);
      waiting_.erase(it);
      const auto reply = replies.find(w.url);
      w.done(reply == replies.end() ? fallback : reply->second);
    });
  }

  FakeMainLoop own_loop_;
  FakeMainLoop* loop_ = &own_loop_;
  Ticket last_ = 0;
  std::map<Ticket, Waiting> waiting_;
};

}  // namespace morvel::testing
