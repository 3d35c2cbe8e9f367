#include "app/command_line.h"

#include <algorithm>
#include <vector>

#include "common/paths.h"
#include "common/text.h"

namespace morvel {

namespace {

bool names_an_item(const std::string& arg) { return is_absolute_path(arg) || contains(arg, "://"); }

}  // namespace

std::string command_text(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A desktop that opens a file with the program names it as a file:// address.
  for (int i = 1; i < argc; ++i) args.push_back(path_of_file_uri(argv[i]));
  const bool item_list = args.size() > 1 && std::all_of(args.begin(), args.end(), names_an_item);
  std::string out;
  for (const std::string& arg : args) {
    if (!out.empty()) out += item_list ? '\n' : ' ';
    out += !item_list && contains(arg, " ") ? "\"" + arg + "\"" : arg;
  }
  return out;
}

}  // namespace morvel
