#pragma once
#include <string>

#include "ports/clock.h"
#include "ports/network_adapters.h"

namespace morvel {

// The first adapter's hardware address as XX-XX-XX-XX-XX-XX, or "" when there
// is none or it is a placeholder address.
std::string adapter_id(const NetworkAdapters& adapters);
// Local date and time as plain numbers followed by a random 100..999.
std::string rand_id(Clock& clock);
// adapter_id, or rand_id when that is empty.
std::string make_machine_id(const NetworkAdapters& adapters, Clock& clock);

}  // namespace morvel
