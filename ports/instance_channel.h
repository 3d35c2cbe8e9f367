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
  // Sends one command text to the running copy; true only when the running
  // copy answered that it took it (after on_command returned true there), so
  // a busy, stopped or ending copy is never taken for success.
  virtual bool send(const std::string& command) = 0;
  // Serves the channel; each received command is handed to on_command on the
  // main thread, which returns whether it took the command (the sender gets
  // that answer once on_command has done its work, records stored). False
  // when the channel cannot be served.
  virtual bool serve(std::function<bool(const std::string& command)> on_command) = 0;
};

}  // namespace morvel
