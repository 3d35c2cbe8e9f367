/*
 * Runs a handler every interval on the GLib main loop, re-arming the timeout source whenever the
 * timer is enabled or its interval changes.
 */
#pragma once
#include <sigc++/connection.h>

#include "ports/timer.h"

namespace morvel {

// A timer on the GLib main loop.
class GlibTimer : public Timer {
public:
  GlibTimer(int interval_ms, bool enabled);
  ~GlibTimer() override;

  void set_enabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  void set_interval(int ms) override;
  int interval() const override { return interval_; }
  void on_tick(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
  void arm();
  bool fire();

  int interval_;
  bool enabled_ = false;
  std::function<void()> handler_;
  // The armed timeout source; fire() keeps it only while the timer is still enabled and this same
  // connection is live.
  sigc::connection connection_;
};

class GlibTimerFactory : public TimerFactory {
public:
  std::unique_ptr<Timer> create(int interval_ms, bool enabled) override;
};

}  // namespace morvel
