#pragma once
#include <string>
#include <vector>

namespace morvel {

struct NetworkAdapter {
  std::string name;
  std::string hardware_address;   // "XX:XX:XX:XX:XX:XX", upper-case hex
};

class NetworkAdapters {
public:
  virtual ~NetworkAdapters() = default;
  // The adapters that are up and carry an address, loopback excluded, in order.
  virtual std::vector<NetworkAdapter> list() const = 0;
};

}  // namespace morvel
