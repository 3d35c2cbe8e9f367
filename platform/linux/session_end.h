#pragma once
#include <functional>

typedef struct _GDBusConnection GDBusConnection;

namespace morvel {

// Runs the program's quit on the main loop when the run is ended from
// outside: SIGTERM (a logout stops the session's processes so, as does a
// service manager), SIGINT (Ctrl+C in a terminal), SIGHUP (the terminal
// went), and logind's announcement that the machine shuts down or restarts.
// For the last, a delay lock is held while the program runs, so that logind
// waits (up to its own limit) until the quit has stored the position.
class SessionEnd {
public:
  explicit SessionEnd(std::function<void()> quit);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

private:
  static int on_signal(void* self);
  static void on_prepare_for_shutdown(GDBusConnection*, const char*, const char*, const char*,
                                      const char*, void* parameters, void* self);
  void take_delay_lock();
  void release_delay_lock();
  void run_quit();

  std::function<void()> quit_;
  unsigned signal_sources_[3] = {0, 0, 0};
  GDBusConnection* system_bus_ = nullptr;
  unsigned shutdown_watch_ = 0;
  int delay_lock_ = -1;   // file descriptor of logind's inhibitor lock
};

}  // namespace morvel
