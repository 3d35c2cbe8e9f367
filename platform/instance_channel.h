#pragma once
#include <functional>
#include <string>

namespace morvel {

// The per-user hand-off channel between a second start and the running copy.
class InstanceChannel {
public:
  virtual ~InstanceChannel() = default;
  // True when another copy serves the channel now.
  virtual bool other_running() = 0;
  // Sends one command text to the running copy; false when nobody took it.
  virtual bool send(const std::string& command) = 0;
  // Serves the channel; each received command is handed to on_command on the
  // main thread. False when the channel cannot be served.
  virtual bool serve(std::function<void(const std::string& command)> on_command) = 0;
};

}  // namespace morvel
