#pragma once
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace morvel::testing {

// The start-up notification messages broadcast on the display's root window
// (X11 "_NET_STARTUP_INFO", e.g. `remove: ID="..."` when a start is
// complete), as a desktop's launcher watches them, from the object's
// creation on. A connection of its own: no main loop needed.
class StartupNotices {
public:
  StartupNotices();
  ~StartupNotices();
  StartupNotices(const StartupNotices&) = delete;
  StartupNotices& operator=(const StartupNotices&) = delete;

  // The whole messages that have arrived so far.
  const std::vector<std::string>& messages();
  // True when a whole message holding every one of the parts has arrived.
  bool seen(const std::vector<std::string>& parts);

private:
  Display* display_ = nullptr;
  unsigned long begin_atom_ = 0;
  unsigned long more_atom_ = 0;
  std::string pending_;
  std::vector<std::string> messages_;
};

}  // namespace morvel::testing
