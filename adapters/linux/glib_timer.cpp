#include "adapters/linux/glib_timer.h"

#include <glibmm/main.h>

namespace morvel {

GlibTimer::GlibTimer(int interval_ms, bool enabled) : interval_(interval_ms) {
  set_enabled(enabled);
}

GlibTimer::~GlibTimer() { connection_.disconnect(); }

void GlibTimer::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  connection_.disconnect();
  if (enabled_) arm();
}

void GlibTimer::set_interval(int ms) {
  interval_ = ms;
  if (enabled_) {
    connection_.disconnect();
    arm();
  }
}

void GlibTimer::arm() {
  connection_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &GlibTimer::fire),
                                               static_cast<unsigned>(interval_));
}

bool GlibTimer::fire() {
  // The handler may switch this timer off (or on again); keep the source only
  // while the same arming is still wanted.
  const sigc::connection mine = connection_;
  if (handler_) handler_();
  return enabled_ && mine.connected();
}

std::unique_ptr<Timer> GlibTimerFactory::create(int interval_ms, bool enabled) {
  return std::make_unique<GlibTimer>(interval_ms, enabled);
}

}  // namespace morvel
