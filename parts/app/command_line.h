#pragma once
#include <string>
#include <vector>

namespace morvel {

// What the shell or the desktop asked for.
struct CommandLine {
  enum class Action { Open, Help, Version, UnknownOption };
  Action action = Action::Open;
  // The items to open, one per argument, in the order given: a file://
  // address becomes its local path, double quotes are removed and a trailing
  // "/" dropped (as the whole-text hand-off always did), and a relative local
  // path is made absolute against the folder the program was started in (so
  // a running copy, started elsewhere, opens the same file). Addresses
  // ("://") stay as they are. Empty arguments are no items.
  std::vector<std::string> items;
  std::string bad_option;   // the first unknown option (UnknownOption)
};

// Reads the arguments after the program's name (the toolkit's own options
// already taken out). "--help"/"-h" and "--version" ask for their text; any
// other argument beginning with "-" is an unknown option, unless it comes
// after "--" (which names files beginning with "-").
CommandLine read_command_line(const std::vector<std::string>& args,
                              const std::string& start_folder);

// One argument as an item (the rules above); "" for an empty one.
std::string command_line_item(const std::string& arg, const std::string& start_folder);

std::string usage_text(const std::string& program);
std::string version_text();

}  // namespace morvel
