/*
 * Reads and writes single configuration keys by handing each key's section and name to the INI
 * functions. Reads add the key's own missing value, and first-run writes add its first-run value.
 */
#include "common/config_keys.h"

#include "common/ini_file.h"
#include "common/text.h"

namespace morvel {

std::string config_text(const std::string& file, const ConfigKey& key) {
  return ini_read(file, key.section, key.name, key.missing);
}

int config_number(const std::string& file, const NumberKey& key) {
  return int_or_zero(config_text(file, key));
}

bool config_write(const std::string& file, const TextKey& key, const std::string& value) {
  return ini_write(file, key.section, key.name, value);
}

bool config_write(const std::string& file, const NumberKey& key, int value) {
  return ini_write(file, key.section, key.name, std::to_string(value));
}

bool config_write_first_run(const std::string& file, const ConfigKey& key) {
  // A key whose first-run value is nullptr writes nothing and returns false.
  return key.first_run && ini_write(file, key.section, key.name, key.first_run);
}

}  // namespace morvel
