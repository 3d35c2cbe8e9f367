#pragma once
#include <string>

namespace morvel {

// An on/off setting of section "S_q", read at each use (default "0"): on when
// its value is the number 2.
bool config_switch_on(const std::string& config_file, const std::string& key);

}  // namespace morvel
