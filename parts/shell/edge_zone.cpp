/*
 * Classifies pointer positions against a 3-px band inside the window's edges. It gives the resize
 * edge and cursor for each part, and names those cursors for the toolkit.
 */
#include "parts/shell/edge_zone.h"

namespace morvel {

namespace {
constexpr int kBand = 3;
}

const char* cursor_name(Cursor cursor) {
  switch (cursor) {
    case Cursor::WestEast: return "ew-resize";
    case Cursor::NorthSouth: return "ns-resize";
    case Cursor::NorthWestSouthEast: return "nwse-resize";
    case Cursor::NorthEastSouthWest: return "nesw-resize";
    case Cursor::Arrow: break;
  }
  return "default";
}

bool in_edge_zone(int x, int y, int sw, int sh) {
  // A point is in the band unless it lies at least kBand from the left and top and below sw -
  // kBand and sh - kBand. With sw 100, x 0-2 and x 97-99 are in the band.
  return !(x >= kBand && x < sw - kBand && y >= kBand && y < sh - kBand);
}

std::array<Rect, 4> edge_band(int sw, int sh) {
  // kBand pixels on every side: x < kBand on the left, x >= sw - kBand on
  // the right.
  return {Rect{0, 0, kBand, sh}, Rect{sw - kBand, 0, kBand, sh}, Rect{0, 0, sw, kBand},
          Rect{0, sh - kBand, sw, kBand}};
}

EdgeZone classify_edge(int x, int y, int sw, int sh) {
  // Right and bottom are tested first, so in a window narrower than 6 px a point in both bands
  // counts as right.
  const bool right = x >= sw - kBand;
  const bool left = !right && x < kBand;
  const bool bottom = y >= sh - kBand;
  const bool top = !bottom && y < kBand;
  if (right) {
    if (bottom) return {WindowEdge::BottomRight, Cursor::NorthWestSouthEast};
    if (top) return {WindowEdge::TopRight, Cursor::NorthEastSouthWest};
    return {WindowEdge::Right, Cursor::WestEast};
  }
  if (left) {
    if (bottom) return {WindowEdge::BottomLeft, Cursor::NorthEastSouthWest};
    if (top) return {WindowEdge::TopLeft, Cursor::NorthWestSouthEast};
    return {WindowEdge::Left, Cursor::WestEast};
  }
  if (bottom) return {WindowEdge::Bottom, Cursor::NorthSouth};
  if (top) return {WindowEdge::Top, Cursor::NorthSouth};
  // Interior points give None with the arrow cursor.
  return {};
}

}  // namespace morvel
