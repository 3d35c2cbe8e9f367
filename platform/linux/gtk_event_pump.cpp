#include "platform/linux/gtk_event_pump.h"

#include <gtk/gtk.h>

namespace morvel {

void GtkEventPump::run_pending() {
  // Bounded, so a stream of events cannot keep a handler from finishing.
  for (int i = 0; i < 1000 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

}  // namespace morvel
