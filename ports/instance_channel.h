#pragma once
#include <functional>
#include <string>

namespace morvel {

// What the running copy did with a handed-over command.
enum class HandOffAnswer {
  NotTaken,      // busy, stopped or ending, or no answer in time: nothing opened
  Taken,         // opened, and its record stored
  NotRecorded,   // opened, but its record could not be stored (a read-only list)
};

// The per-user hand-off channel between a second start and the running copy.
class InstanceChannel {
public:
  virtual ~InstanceChannel() = default;
  // True when another copy serves the channel now.
  virtual bool other_running() = 0;
  // Sends one command text to the running copy; its answer, given after
  // on_command returned there. A busy, stopped or ending copy, or one that
  // does not answer, is NotTaken, never taken for success.
  virtual HandOffAnswer send(const std::string& command) = 0;
  // Serves the channel; each received command is handed to on_command on the
  // main thread, whose answer the sender gets once on_command has done its
  // work (records stored or given up). False when the channel cannot be served.
  virtual bool serve(std::function<HandOffAnswer(const std::string& command)> on_command) = 0;
};

}  // namespace morvel
