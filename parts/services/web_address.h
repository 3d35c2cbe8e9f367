#pragma once
#include <string_view>

namespace morvel {

// An address the desktop may be asked to open: the server's files and links
// come from outside, so anything but http(s) stays closed.
bool is_web_address(std::string_view address);

}  // namespace morvel
