#pragma once
#include <string_view>

namespace morvel {

// An address the engine fetches over the network: any "scheme://" link other
// than "file://". Everything else is a local path.
bool is_network_address(std::string_view address);

}  // namespace morvel
