#pragma once
#include <chrono>

#include "ports/event_pump.h"

namespace morvel {

class GtkEventPump : public EventPump {
public:
  // What one call may run at most: the events already waiting take far less.
  static constexpr int kMaxIterations = 1000;
  static constexpr std::chrono::milliseconds kBudget{50};

  void run_pending() override;
};

}  // namespace morvel
