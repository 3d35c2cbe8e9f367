#pragma once
#include <string>

namespace morvel {

// The command text as a second start hands it over: the arguments after the
// program's name joined by blanks, an argument holding a blank put in double
// quotes, as a desktop passes "a path with spaces". A file:// address (how
// desktops name the files they open with a program) becomes its local path.
// Several arguments that each name an item (an absolute path or an address,
// as a desktop opens several files at once) are one item per line instead.
std::string command_text(int argc, const char* const* argv);

}  // namespace morvel
