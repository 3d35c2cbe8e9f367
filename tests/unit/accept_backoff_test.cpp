#include "common/accept_backoff.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace morvel {
namespace {

using std::chrono::milliseconds;

// A peer's own failure is passed over; a shortage waits longer each time, up
// to a bound, and a success starts the next run of failures afresh.
TEST(AcceptBackoff, PassesOverAPeersFailureAndWaitsLongerOnAShortage) {
  for (int peer : {ECONNABORTED, EINTR, EAGAIN, EPROTO, EPERM}) {
    AcceptBackoff backoff;
    EXPECT_EQ(backoff.after_failure(peer), milliseconds(0)) << peer;
  }
  for (int shortage : {EMFILE, ENFILE, ENOBUFS, ENOMEM, EINVAL}) {
    AcceptBackoff backoff;
    EXPECT_EQ(backoff.after_failure(shortage), AcceptBackoff::kFirstWait) << shortage;
    EXPECT_TRUE(backoff.first_wait());
    EXPECT_EQ(backoff.after_failure(shortage), AcceptBackoff::kFirstWait * 2);
    EXPECT_FALSE(backoff.first_wait());
    for (int i = 0; i < 20; ++i) backoff.after_failure(shortage);
    EXPECT_EQ(backoff.after_failure(shortage), AcceptBackoff::kLongestWait);
    backoff.after_success();
    EXPECT_EQ(backoff.after_failure(shortage), AcceptBackoff::kFirstWait);
  }
}

}  // namespace
}  // namespace morvel
