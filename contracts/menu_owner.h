#pragma once
#include <array>
#include <string>

namespace morvel {

// The parts that act on menu items. Each clickable item of the menu model
// names its owner where it is declared, and clicks are routed by that.
enum class MenuOwner { Player, MainMenu, Lists, Panes };

// The playback speeds the player's menu offers, in menu order, and the name
// of the item of each ("speed_150" for 1.5): the model and the player's menu
// both take them from here.
inline constexpr std::array kPlaybackSpeeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
inline std::string speed_item(double rate) {
  return "speed_" + std::to_string(static_cast<int>(rate * 100 + 0.5));
}

}  // namespace morvel
