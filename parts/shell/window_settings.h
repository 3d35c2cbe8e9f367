#pragma once
#include <string>

namespace morvel {

// The configuration stores the window's size in twips, 15 to a pixel; the
// program works in pixels.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int pixels_of_twips(int twips) { return twips / kTwipsPerPixel; }
inline constexpr int twips_of_pixels(int pixels) { return pixels * kTwipsPerPixel; }

// What the main window takes from the configuration when it loads.
struct WindowSettings {
  int skin = 0;             // 0 or 1; any other stored value applies skin 0
  std::string machine_id;   // "0" when missing
  int width_twips = 14850;  // the saved size when s_size is 2, else 14850 x 9830
  int height_twips = 9830;
};

WindowSettings read_window_settings(const std::string& config_file);

}  // namespace morvel
