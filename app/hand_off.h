#pragma once
#include <string>

#include "app/window_parts.h"
#include "shell/shell_hooks.h"

namespace morvel {

// Opening an item named on a command line: the first copy's own, or one that a
// second start handed over.
class HandOff {
public:
  HandOff(WindowParts& parts, const ShellHooks& hooks);

  // A second start sent this command text: re-run the engine check, bring the
  // window forward and, unless the text is empty, play the item in the player.
  void receive(const std::string& command);

  // Plays the item named by the command text (a local path or a media link)
  // in the player view and records it in the local play list.
  void l_com(const std::string& command);

private:
  WindowParts& parts_;
  const ShellHooks& hooks_;
};

// The command text with a relative local path made absolute against the
// folder the program was started in, so the running copy opens the same file.
// Links and absolute paths are left as they are.
std::string absolute_item(const std::string& command, const std::string& start_folder);

}  // namespace morvel
