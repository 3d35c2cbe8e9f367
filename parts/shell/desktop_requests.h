#pragma once
#include <deque>
#include <utility>

namespace morvel {

// Sizes (or places) the window asked the desktop for and has not yet seen
// confirmed, so that the desktop's reports can be told apart: an answer to a
// request is no news for the model; anything else is the user's (or the
// desktop's) own change.
class DesktopRequests {
public:
  using Value = std::pair<int, int>;

  // A request for `value` while the window has `current`; `held` is
  // `current` held to the window's new size limits, which the desktop may
  // report first when the limits change with the request.
  void ask(Value value, Value current, Value held);
  // Whether a reported value answers the requests. The desktop answers them
  // in turn: the newest confirms them all; an older one is an echo that
  // arrived after a newer request; and while a request waits, a report of the
  // value the window had before it is the desktop not having applied it yet
  // (a move and a resize asked together may be reported in two steps, the
  // move first, with the old size, or the old size held to new limits). A value asked for by nobody ends the
  // wait: no earlier request is waited for after the user's own change.
  bool answers(Value reported);
  bool waiting() const { return !asked_.empty(); }

private:
  static constexpr std::size_t kKept = 8;
  std::deque<Value> asked_;  // oldest first
  // What the window had before the oldest waiting request, and that held to
  // the new limits.
  Value before_{};
  Value held_{};
};

}  // namespace morvel
