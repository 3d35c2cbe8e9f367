#pragma once
#include <string_view>

#include "ports/process_table.h"

namespace morvel {

// The id of the first listed process whose image name contains `name` (letter
// case included), or 0 when none does; an empty name names no process.
int find_process(const ProcessTable& processes, std::string_view name);

}  // namespace morvel
