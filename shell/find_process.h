#pragma once
#include <string_view>

#include "platform/process_table.h"

namespace morvel {

// The id of the first listed process whose image name contains `name` (letter
// case included), or 0 when none does.
int find_process(const ProcessTable& processes, std::string_view name);

}  // namespace morvel
