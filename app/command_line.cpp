#include "app/command_line.h"

#include "common/paths.h"
#include "common/text.h"

namespace morvel {

std::string command_text(int argc, const char* const* argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) out += ' ';
    // A desktop that opens a file with the program names it as a file:// address.
    const std::string arg = path_of_file_uri(argv[i]);
    out += contains(arg, " ") ? "\"" + arg + "\"" : arg;
  }
  return out;
}

}  // namespace morvel
