#include "parts/app/command_line.h"

#include "parts/app/hand_off.h"
#include "common/paths.h"
#include "common/text.h"

namespace morvel {

std::string command_line_item(const std::string& arg, const std::string& start_folder) {
  // A desktop that opens a file with the program names it as a file:// address.
  const std::string named = path_of_file_uri(arg);
  // Asked before the trailing "/" goes: "http://" stays an address.
  const bool address = contains(named, "://");
  const std::string text = item_text(named);
  if (text.empty() || address || is_absolute_path(text) || start_folder.empty()) {
    return text;
  }
  return join_path(start_folder, text);
}

CommandLine read_command_line(const std::vector<std::string>& args,
                              const std::string& start_folder) {
  CommandLine line;
  bool options_end = false;
  for (const std::string& arg : args) {
    // A lone "-" has size 1, so it is no option and becomes an item.
    if (!options_end && arg.size() > 1 && arg.front() == '-') {
      if (arg == "--") {
        options_end = true;
      } else if (arg == "--help" || arg == "-h") {
        line.action = CommandLine::Action::Help;
      } else if (arg == "--version") {
        // --version counts only while nothing else was asked: after --help, Help stays, and a
        // later --help still replaces Version.
        if (line.action == CommandLine::Action::Open) line.action = CommandLine::Action::Version;
      } else {
        line.action = CommandLine::Action::UnknownOption;
        line.bad_option = arg;
        // Stops at the first unknown option: later arguments are neither read nor kept as items.
        return line;
      }
      continue;
    }
    std::string item = command_line_item(arg, start_folder);
    // An empty argument gives "" and adds no item.
    if (!item.empty()) line.items.push_back(std::move(item));
  }
  return line;
}

std::string usage_text(const std::string& program) {
  return "Usage: " + program + " [OPTION]... [FILE|ADDRESS]...\n"
         "Plays the files and addresses given, each as its own item: the first plays,\n"
         "the others join the local play list. With Morvel already running, its window\n"
         "takes them; the exit status is 1 when it did not, 3 when it plays them but\n"
         "could not record them in its local play list.\n"
         "\n"
         "  -h, --help     show this text and exit\n"
         "      --version  show the version and exit\n"
         "      --         the arguments after it are files, even when they begin with \"-\"\n";
}

std::string version_text() { return std::string("Morvel ") + MORVEL_VERSION + "\n"; }

}  // namespace morvel
