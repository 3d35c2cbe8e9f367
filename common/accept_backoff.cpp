#include "common/accept_backoff.h"

#include <algorithm>
#include <cerrno>

namespace morvel {

std::chrono::milliseconds AcceptBackoff::after_failure(int error) {
  switch (error) {
    case EINTR:
    case EAGAIN:
    case ECONNABORTED:
    case EPROTO:
    case EPERM:  // a firewall rule refused this peer
      return std::chrono::milliseconds{0};
    default:
      wait_ = wait_.count() == 0 ? kFirstWait : std::min(wait_ * 2, kLongestWait);
      return wait_;
  }
}

}  // namespace morvel
