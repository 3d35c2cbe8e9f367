/*
 * Builds the eight stretched copies that make up a window frame from the skin strip. Each Rect is
 * left, top, width, height. The side edges are painted first, then the foot corners and middle,
 * then the title band. The compact frame uses a 30-px band and taller side sources.
 */
#include "shell/frame_pieces.h"

namespace morvel {

std::vector<FramePiece> frame_pieces(int sw, int sh, bool compact) {
  // Example for a 400 x 300 normal frame: the left edge goes to {0, 55, 35, 245}, stretched from
  // an 8-px-high strip slice, and the title middle goes to {40, 0, 330, 55} from a 10-px-wide
  // slice.
  const int band = compact ? 30 : 55;
  const Rect left_src = compact ? Rect{0, 50, 35, 33} : Rect{0, 55, 35, 8};
  const Rect right_src = compact ? Rect{45, 50, 35, 33} : Rect{45, 55, 35, 8};
  return {
      {{0, band, 35, sh - band}, left_src},
      {{sw - 35, band, 35, sh - band}, right_src},
      {{35, sh - 45, sw - 70, 45}, {35, 63, 10, 45}},
      {{0, sh - 45, 35, 45}, {0, 63, 35, 45}},
      {{sw - 35, sh - 45, 35, 45}, {45, 63, 35, 45}},
      {{40, 0, sw - 70, band}, {40, 0, 10, band}},
      {{0, 0, 40, band}, {0, 0, 40, band}},
      {{sw - 30, 0, 30, band}, {50, 0, 30, band}},
  };
}

}  // namespace morvel
