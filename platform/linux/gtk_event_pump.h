/*
 * Runs GTK's pending events for callers of the EventPump interface.
 */
#pragma once
#include "platform/event_pump.h"

namespace morvel {

class GtkEventPump : public EventPump {
public:
  void run_pending() override;
};

}  // namespace morvel
