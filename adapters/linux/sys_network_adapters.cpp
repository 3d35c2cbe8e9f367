/*
 * Lists the network adapters that are up, not loopback and carry an IPv4 or IPv6 address, one
 * entry per name, each with its hardware address read from sysfs and upper-cased.
 */
#include "adapters/linux/sys_network_adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "common/text.h"

namespace morvel {

std::vector<NetworkAdapter> SysNetworkAdapters::list() const {
  std::vector<NetworkAdapter> out;
  ifaddrs* all = nullptr;
  if (getifaddrs(&all) != 0) return out;
  for (ifaddrs* it = all; it; it = it->ifa_next) {
    if (!it->ifa_addr || !it->ifa_name) continue;
    const int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    if ((it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const std::string name = it->ifa_name;
    // An adapter with several addresses appears once per address in the getifaddrs list; only its
    // first entry is kept.
    if (std::any_of(out.begin(), out.end(), [&](const auto& a) { return a.name == name; })) {
      continue;
    }
    // When the sysfs file cannot be read, the hardware address is left empty and the adapter is
    // still listed.
    std::ifstream in("/sys/class/net/" + name + "/address");
    std::string hardware_address;
    std::getline(in, hardware_address);
    hardware_address = std::string(trim(hardware_address));
    std::transform(hardware_address.begin(), hardware_address.end(), hardware_address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    out.push_back({name, hardware_address});
  }
  freeifaddrs(all);
  return out;
}

}  // namespace morvel
