#pragma once
#include <string>
#include <vector>

namespace morvel::testing {

// The start-up notification messages broadcast on the display's root window
// (X11 "_NET_STARTUP_INFO", e.g. "remove: ID=..." when a start is complete),
// as a desktop's launcher watches them, while the object lives. Needs the
// test's GTK (init_gtk); messages are gathered while the main loop runs.
class StartupNotices {
public:
  StartupNotices();
  ~StartupNotices();
  StartupNotices(const StartupNotices&) = delete;
  StartupNotices& operator=(const StartupNotices&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  // True when a whole message holding `part` has arrived.
  bool seen(const std::string& part) const;

  // Called with each X event (GDK's filter).
  void take(const void* x_event);

private:
  unsigned long begin_atom_ = 0;
  unsigned long more_atom_ = 0;
  std::string pending_;
  std::vector<std::string> messages_;
};

}  // namespace morvel::testing
