#pragma once
#include <string>

namespace morvel {

// 15 twips make one pixel.
inline constexpr int kTwipsPerPixel = 15;

// What the main window takes from the configuration when it loads.
struct WindowSettings {
  int skin = 0;             // 0 or 1; any other stored value applies skin 0
  std::string machine_id;   // "0" when missing
  int width_twips = 14850;  // the saved size when s_size is 2, else 14850 x 9830
  int height_twips = 9830;
};

WindowSettings read_window_settings(const std::string& config_file);

}  // namespace morvel
