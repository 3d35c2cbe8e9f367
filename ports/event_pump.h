#pragma once

namespace morvel {

// Lets pending window events run, bounded, from inside a handler.
class EventPump {
public:
  virtual ~EventPump() = default;
  virtual void run_pending() = 0;
};

}  // namespace morvel
