#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ports/fetcher.h"

namespace morvel::testing {

// What every fetcher promises its callers, run against the real one and the
// fake. An environment gives the fetcher and its addresses:
//   Fetcher& fetcher();
//   std::string answering(path, text);   // an address that answers text
//   std::string failing();               // an address whose fetch fails
//   std::string silent();                // an address that never answers
//   bool run_until(std::function<bool()>) // runs the main loop until it holds
template <class Env>
class FetcherContract : public ::testing::Test {
protected:
  Env env;

  // Starts a fetch whose reply lands in `into`.
  Fetcher::Ticket fetch(const std::string& url, std::optional<std::string>& into) {
    return env.fetcher().fetch(url, [&into](const std::string& text) { into = text; });
  }
  // Runs the loop until a fresh fetch of another address has answered: what
  // was due before it has had its chance.
  void settle() {
    std::optional<std::string> marker;
    fetch(env.answering("marker.txt", "m"), marker);
    ASSERT_TRUE(env.run_until([&] { return marker.has_value(); }));
  }
};

TYPED_TEST_SUITE_P(FetcherContract);

TYPED_TEST_P(FetcherContract, TheReplyComesFromTheLoopNeverInsideTheCall) {
  std::optional<std::string> reply;
  this->fetch(this->env.answering("lib/gun.txt", "滚动||公告"), reply);
  EXPECT_FALSE(reply.has_value());
  EXPECT_TRUE(this->env.fetcher().busy());
  ASSERT_TRUE(this->env.run_until([&] { return reply.has_value(); }));
  EXPECT_EQ(*reply, "滚动||公告");
  EXPECT_FALSE(this->env.fetcher().busy());
}

TYPED_TEST_P(FetcherContract, AFailedFetchAnswersTheEmptyText) {
  for (const std::string& url : {this->env.failing(), std::string("not an address")}) {
    std::optional<std::string> reply;
    this->fetch(url, reply);
    EXPECT_FALSE(reply.has_value()) << url;
    ASSERT_TRUE(this->env.run_until([&] { return reply.has_value(); })) << url;
    EXPECT_EQ(*reply, "") << url;
  }
}

TYPED_TEST_P(FetcherContract, AFailureIsToldApartFromAnEmptyReply) {
  struct Case {
    std::string url;
    bool ok;
    int status;
  };
  const Case cases[] = {{this->env.answering("empty.txt", ""), true, 200},
                        {this->env.failing(), false, 404},
                        {"not an address", false, 0}};
  for (const Case& c : cases) {
    std::optional<FetchResult> result;
    FetchRequest request;
    request.url = c.url;
    this->env.fetcher().send(request, [&](const FetchResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << c.url;
    ASSERT_TRUE(this->env.run_until([&] { return result.has_value(); })) << c.url;
    EXPECT_EQ(result->ok, c.ok) << c.url;
    EXPECT_EQ(result->status, c.status) << c.url;
    EXPECT_EQ(result->text, "") << c.url;
  }
}

TYPED_TEST_P(FetcherContract, ACancelledFetchNeverAnswers) {
  std::optional<std::string> dropped, kept;
  const Fetcher::Ticket ticket = this->fetch(this->env.answering("a.txt", "a"), dropped);
  this->fetch(this->env.answering("b.txt", "b"), kept);
  this->env.fetcher().cancel(ticket);
  this->env.fetcher().cancel(ticket);   // twice, or after the end: nothing
  ASSERT_TRUE(this->env.run_until([&] { return kept.has_value(); }));
  this->settle();
  EXPECT_FALSE(dropped.has_value());
  EXPECT_EQ(kept, "b");
}

TYPED_TEST_P(FetcherContract, CancelDropsEveryWaitingFetch) {
  std::optional<std::string> slow, quick;
  this->fetch(this->env.silent(), slow);
  this->fetch(this->env.answering("c.txt", "c"), quick);
  ASSERT_TRUE(this->env.fetcher().busy());
  this->env.fetcher().cancel_all();
  EXPECT_FALSE(this->env.fetcher().busy());
  this->settle();
  EXPECT_FALSE(slow.has_value());
  EXPECT_FALSE(quick.has_value());
}

TYPED_TEST_P(FetcherContract, ANewerStartOfASlotReplacesTheWaitingOne) {
  std::optional<std::string> first, second;
  {
    FetchSlot slot;
    slot.start(this->env.fetcher(), this->env.answering("1.txt", "one"),
               [&](const std::string& t) { first = t; });
    slot.start(this->env.fetcher(), this->env.answering("2.txt", "two"),
               [&](const std::string& t) { second = t; });
    EXPECT_TRUE(slot.pending());
    ASSERT_TRUE(this->env.run_until([&] { return second.has_value(); }));
    EXPECT_FALSE(slot.pending());
    // A slot that goes drops its fetch.
    slot.start(this->env.fetcher(), this->env.silent(), [&](const std::string& t) { first = t; });
  }
  EXPECT_FALSE(this->env.fetcher().busy());
  this->settle();
  EXPECT_FALSE(first.has_value());
  EXPECT_EQ(second, "two");
}

REGISTER_TYPED_TEST_SUITE_P(FetcherContract, TheReplyComesFromTheLoopNeverInsideTheCall,
                            AFailedFetchAnswersTheEmptyText, AFailureIsToldApartFromAnEmptyReply,
                            ACancelledFetchNeverAnswers,
                            CancelDropsEveryWaitingFetch, ANewerStartOfASlotReplacesTheWaitingOne);

}  // namespace morvel::testing
