#pragma once
#include "parts/shell/control.h"

namespace morvel {

// Cells of the transport buttons' faces in the skin's strips (strip, x, y).
inline constexpr Face kPlayFace{12, 0, 0};
inline constexpr Face kPauseFace{12, 116, 0};
inline constexpr Face kStopFace{13, 0, 0};
inline constexpr Face kMutedFace{14, 50, 0};
inline constexpr Face kSoundFace{14, 0, 0};
inline constexpr Face kFullScreenFace{16, 50, 0};
inline constexpr Face kOpenFace{16, 25, 0};
inline constexpr Face kPreviousFace{18, 0, 0};
inline constexpr Face kNextFace{18, 50, 0};

}  // namespace morvel
