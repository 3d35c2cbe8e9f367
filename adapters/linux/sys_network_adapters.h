#pragma once
#include "ports/network_adapters.h"

namespace morvel {

// Adapters that are up and carry an IP address, from getifaddrs; hardware
// addresses from /sys/class/net/<name>/address.
class SysNetworkAdapters : public NetworkAdapters {
public:
  std::vector<NetworkAdapter> list() const override;
};

}  // namespace morvel
