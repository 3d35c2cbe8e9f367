#pragma once

namespace morvel {

// Mouse buttons as the view delivers them (the toolkit's numbering).
inline constexpr int kLeftButton = 1;
inline constexpr int kMiddleButton = 2;
inline constexpr int kRightButton = 3;

}  // namespace morvel
