#pragma once
#include <vector>

#include "shell/control.h"

namespace morvel {

// One stretched copy from the frame strip onto the window surface.
struct FramePiece {
  Rect dest;    // on the window, pixels
  Rect source;  // in the frame strip
  bool operator==(const FramePiece&) const = default;
};

// The frame of a window of inner size sw x sh, in painting order: the normal
// frame has a 55-px title band, the compact one a 30-px band with its side
// edges cut from rows 50..82 of the strip.
std::vector<FramePiece> frame_pieces(int sw, int sh, bool compact);

}  // namespace morvel
