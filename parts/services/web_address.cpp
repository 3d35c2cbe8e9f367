#include "parts/services/web_address.h"

namespace morvel {

bool is_web_address(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

}  // namespace morvel
