#include "common/accept_backoff.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A non-blocking socket listening on a loopback port; `port` is set.
int loopback_listener(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), size) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

int connect_client(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return fd;
}

// A waiting connection is taken (non-blocking, closed on exec), an empty
// queue says so, and a socket that cannot accept at all makes the loop pause,
// warning once a run; a connection taken between starts a new run.
TEST(AcceptBackoff, AcceptFromTakesWaitsOrPauses) {
  int port = 0;
  const int listener = loopback_listener(port);
  ASSERT_GE(listener, 0);
  const int unable = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);  // never listens
  AcceptBackoff backoff;
  EXPECT_EQ(backoff.accept_from(listener).next, Accepted::Next::Drained);

  const Accepted first = backoff.accept_from(unable);
  EXPECT_EQ(first.next, Accepted::Next::Pause);
  EXPECT_EQ(first.wait, AcceptBackoff::kFirstWait);
  EXPECT_EQ(first.error, EINVAL);
  EXPECT_TRUE(first.warn);
  const Accepted second = backoff.accept_from(unable);
  EXPECT_EQ(second.next, Accepted::Next::Pause);
  EXPECT_EQ(second.wait, AcceptBackoff::kFirstWait * 2);
  EXPECT_FALSE(second.warn);

  const int client = connect_client(port);
  const Accepted taken = backoff.accept_from(listener);
  ASSERT_EQ(taken.next, Accepted::Next::Take);
  ASSERT_GE(taken.fd, 0);
  EXPECT_TRUE(fcntl(taken.fd, F_GETFL) & O_NONBLOCK);
  EXPECT_TRUE(fcntl(taken.fd, F_GETFD) & FD_CLOEXEC);
  EXPECT_EQ(backoff.accept_from(listener).next, Accepted::Next::Drained);
  const Accepted again = backoff.accept_from(unable);
  EXPECT_EQ(again.wait, AcceptBackoff::kFirstWait);
  EXPECT_TRUE(again.warn);

  for (int fd : {taken.fd, client, unable, listener}) close(fd);
}

}  // namespace
}  // namespace morvel
