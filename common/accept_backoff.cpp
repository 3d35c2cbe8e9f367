/*
 * Takes one connection from a non-blocking listening socket and tells the accept loop what comes
 * next. wait_ carries the pause across calls: a success clears it, and each failure that is not
 * one peer's own grows it.
 */
#include "common/accept_backoff.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace morvel {

Accepted AcceptBackoff::accept_from(int listen_fd) {
  Accepted got;
  got.fd = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (got.fd >= 0) {
    after_success();
    got.next = Accepted::Next::Take;
    return got;
  }
  got.error = errno;
  if (got.error == EAGAIN || got.error == EWOULDBLOCK) return got;  // Drained
  got.wait = after_failure(got.error);
  got.next = got.wait.count() == 0 ? Accepted::Next::Again : Accepted::Next::Pause;
  // Checked after after_failure has raised wait_, so within a run only the 50 ms step warns.
  got.warn = got.next == Accepted::Next::Pause && first_wait();
  return got;
}

std::chrono::milliseconds AcceptBackoff::after_failure(int error) {
  switch (error) {
    case EINTR:
    case EAGAIN:
    case ECONNABORTED:
    case EPROTO:
    case EPERM:  // a firewall rule refused this peer
      return std::chrono::milliseconds{0};
    default:
      // Starting from zero, the waits run 50, 100, 200, 400, 800, 1600, then 2000 ms, and stay at
      // 2000 until after_success.
      wait_ = wait_.count() == 0 ? kFirstWait : std::min(wait_ * 2, kLongestWait);
      return wait_;
  }
}

}  // namespace morvel
