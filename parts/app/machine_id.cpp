/*
 * Makes the identifier for the settings file: the first network adapter's hardware address with
 * ":" turned into "-", or, when there is no adapter or the address is empty or one of two rejected
 * values, a number built from the local time and three random digits.
 */
#include "parts/app/machine_id.h"

#include "common/text.h"

namespace morvel {

std::string adapter_id(const NetworkAdapters& adapters) {
  const auto all = adapters.list();
  if (all.empty()) return {};
  const std::string hardware_address = replace_all(all.front().hardware_address, ":", "-");
  if (hardware_address.empty() || contains(hardware_address, "00-00-00-00-00-00") || contains(hardware_address, "00-53-45-00-00-00")) {
    return {};
  }
  return hardware_address;
}

std::string rand_id(Clock& clock) {
  const std::tm now = clock.local_now();
  // r stays in 100..999 while random_unit is below 1: 0.5 gives 450 + 100 = 550.
  const int r = static_cast<int>(clock.random_unit() * 900) + 100;
  return std::to_string(now.tm_year + 1900) + std::to_string(now.tm_mon + 1) +
         std::to_string(now.tm_mday) + std::to_string(now.tm_hour) +
         std::to_string(now.tm_min) + std::to_string(now.tm_sec) + std::to_string(r);
}

std::string make_machine_id(const NetworkAdapters& adapters, Clock& clock) {
  std::string id = adapter_id(adapters);
  return id.empty() ? rand_id(clock) : id;
}

}  // namespace morvel
