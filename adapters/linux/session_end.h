#pragma once
#include <functional>

typedef struct _GDBusConnection GDBusConnection;

namespace morvel {

// Ends the run when it is ended from outside: SIGTERM (a logout stops the
// session's processes so, as does a service manager), SIGINT (Ctrl+C in a
// terminal), SIGHUP (the terminal went), and logind's announcement that the
// machine shuts down or restarts. The program's quit runs on the main loop
// (storing the playing item's position), then every open message box or
// chooser is closed unanswered and no further one shows: a dialog's own loop
// would otherwise hold the process, its question still waiting to act, after
// the window went. For logind, a delay lock is held while the program runs, so
// that logind waits (up to its own limit) until the quit has stored the
// position.
class SessionEnd {
public:
  // Watches the signals from here on, before any dialog can show.
  SessionEnd();
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // The quit to run at the end (none until the window exists: the end then
  // only closes the dialogs and the start-up stops at its next step).
  void set_quit(std::function<void()> quit) { quit_ = std::move(quit); }
  // Follows logind's shutdown announcements too. Separate, since it asks the
  // system bus: the window calls it once it shows.
  void watch_shutdown();
  // True once the run was ended from outside.
  bool ended() const { return ended_; }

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
  bool ended_ = false;
};

}  // namespace morvel
