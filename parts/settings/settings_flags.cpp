/*
 * Maps the dialog's check boxes to configuration number keys through kSettingsFlags. read_flags
 * turns each stored value into a checked state, and write_flags stores 2 or 1 back for each box.
 */
#include "parts/settings/settings_flags.h"

#include "common/text.h"

namespace morvel {

std::string flag_caption(int box) {
  for (const SettingsFlag& flag : kSettingsFlags) {
    if (flag.box == box) return flag.caption;
  }
  // Box 4 and any number not in the table give an empty caption.
  return {};
}

// Only an exact 1 unchecks a box, so a stored 0 and a stored 2 both read as checked.
bool flag_checked(const std::string& value) { return parse_int(value) != 1; }

SettingsChecks read_flags(const std::string& config_file) {
  SettingsChecks checks{};
  for (const SettingsFlag& flag : kSettingsFlags) {
    checks[static_cast<std::size_t>(flag.box)] =
        flag_checked(config_text(config_file, *flag.key));
  }
  return checks;
}

void write_flags(const std::string& config_file, const SettingsChecks& checks) {
  for (const SettingsFlag& flag : kSettingsFlags) {
    config_write(config_file, *flag.key, checks[static_cast<std::size_t>(flag.box)] ? 2 : 1);
  }
}

}  // namespace morvel
