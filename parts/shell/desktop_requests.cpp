/*
 * Keeps up to eight window requests not yet confirmed and decides whether a desktop report echoes
 * one of them.
 */
#include "parts/shell/desktop_requests.h"

#include <algorithm>

namespace morvel {

void DesktopRequests::ask(Value value, Value current, Value held) {
  // Only the first request of a wait records the window's earlier value.
  if (asked_.empty()) {
    before_ = current;
    held_ = held;
  }
  asked_.push_back(value);
  if (asked_.size() > kKept) asked_.pop_front();
}

bool DesktopRequests::answers(Value reported) {
  const auto it = std::find(asked_.begin(), asked_.end(), reported);
  if (it != asked_.end()) {
    // A match with the newest request confirms them all; a match with an older one keeps the wait.
    if (it + 1 == asked_.end()) asked_.clear();
    return true;
  }
  if (!asked_.empty() && (reported == before_ || reported == held_)) return true;
  asked_.clear();
  return false;
}

}  // namespace morvel
