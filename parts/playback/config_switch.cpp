/*
 * Reads the setting afresh at each call; only the number 2 counts as on.
 */
#include "parts/playback/config_switch.h"

namespace morvel {

bool config_switch_on(const std::string& config_file, const NumberKey& key) {
  return config_number(config_file, key) == 2;
}

}  // namespace morvel
