/*
 * Reads the skin, the machine id and, only when the keep-size setting is 2, the saved window size
 * in twips; otherwise the struct's default size stays.
 */
#include "parts/shell/window_settings.h"

#include "common/config_keys.h"

namespace morvel {

WindowSettings read_window_settings(const std::string& config_file) {
  WindowSettings s;
  s.skin = config_number(config_file, config::kSkin) == 1 ? 1 : 0;
  s.machine_id = config_text(config_file, config::kMachineId);
  if (config_number(config_file, config::kKeepWindowSize) == 2) {
    s.width_twips = config_number(config_file, config::kWindowWidth);
    s.height_twips = config_number(config_file, config::kWindowHeight);
  }
  return s;
}

}  // namespace morvel
