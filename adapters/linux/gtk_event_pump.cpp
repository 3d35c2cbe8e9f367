#include "adapters/linux/gtk_event_pump.h"

#include <gtk/gtk.h>

#include <chrono>

namespace morvel {

void GtkEventPump::run_pending() {
  // Bounded in time as well as in count: while a video plays there is always
  // a frame to draw, so "while events are pending" alone kept a key's handler
  // inside this loop for seconds, and the key acted only long after.
  const auto deadline = std::chrono::steady_clock::now() + kBudget;
  for (int i = 0; i < kMaxIterations && gtk_events_pending(); ++i) {
    gtk_main_iteration_do(FALSE);
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
}

}  // namespace morvel
