/*
 * Reads the key from the file on every call; only the value 2 counts as on, so 1 is off.
 */
#include "playback/config_switch.h"

#include "common/ini_file.h"
#include "common/text.h"

namespace morvel {

bool config_switch_on(const std::string& config_file, const std::string& key) {
  return int_or_zero(ini_read(config_file, "S_q", key, "0")) == 2;
}

}  // namespace morvel
