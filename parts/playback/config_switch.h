#pragma once
#include <string>

#include "common/config_keys.h"

namespace morvel {

// An on/off setting, read at each use (a missing one is off): on when its
// value is the number 2.
bool config_switch_on(const std::string& config_file, const NumberKey& key);

}  // namespace morvel
