#include "app/command_line.h"

#include "common/text.h"

namespace morvel {

std::string command_text(int argc, const char* const* argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) out += ' ';
    const std::string arg = argv[i];
    out += contains(arg, " ") ? "\"" + arg + "\"" : arg;
  }
  return out;
}

}  // namespace morvel
