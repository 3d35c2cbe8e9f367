#pragma once
#include <string>

namespace morvel {

// Seconds as mm:ss, or h:mm:ss from one hour on (hours unpadded).
std::string time_fmt(int seconds);

}  // namespace morvel
