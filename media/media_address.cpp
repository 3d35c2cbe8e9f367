/*
 * Counts an address as network when a non-empty scheme precedes "://" and that scheme, lowercased,
 * is not "file".
 */
#include "media/media_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace morvel {

bool is_network_address(std::string_view address) {
  const auto sep = address.find("://");
  // sep == 0 rejects "://x", which has no scheme.
  if (sep == std::string_view::npos || sep == 0) return false;
  std::string scheme(address.substr(0, sep));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme != "file";
}

}  // namespace morvel
