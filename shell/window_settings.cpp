/*
 * Reads the skin, the machine id and an optional saved size from the INI file, where any missing
 * key reads as "0".
 */
#include "shell/window_settings.h"

#include "common/ini_file.h"
#include "common/text.h"

namespace morvel {

WindowSettings read_window_settings(const std::string& config_file) {
  WindowSettings s;
  const auto read = [&](const char* section, const char* key) {
    return ini_read(config_file, section, key, "0");
  };
  const int skin = int_or_zero(read("Skin", "Num"));
  s.skin = skin == 1 ? 1 : 0;
  s.machine_id = read("user", "Name");
  // Only an s_size of 2 replaces the default size, and a missing h_w or h_h then gives 0 twips.
  if (int_or_zero(read("S_q", "s_size")) == 2) {
    s.width_twips = int_or_zero(read("S_q", "h_w"));
    s.height_twips = int_or_zero(read("S_q", "h_h"));
  }
  return s;
}

}  // namespace morvel
