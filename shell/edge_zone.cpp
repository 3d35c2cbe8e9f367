/*
 * Finds which edge or corner of a window a point lies on, within a 3-pixel band, and which resize
 * cursor goes with it. `in_edge_zone` is the quick test and `classify_edge` gives the part and
 * cursor. `cursor_name` turns the cursor into the toolkit's name.
 */
#include "shell/edge_zone.h"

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
    // `Arrow` falls through to "default", as would any value outside the enum.
    case Cursor::Arrow: break;
  }
  return "default";
}

bool in_edge_zone(int x, int y, int sw, int sh) {
  // A point is in the band when it is within 3 of any side. With a width of 100, x from 0 to 3 and
  // from 97 to 100 qualify.
  return !(x > kBand && x < sw - kBand && y > kBand && y < sh - kBand);
}

EdgeZone classify_edge(int x, int y, int sw, int sh) {
  // Right is tested before left, and bottom before top, so in a window narrower than twice the
  // band a point counts as right or bottom. For example, x = 98 with sw = 100 is right because 98
  // >= 97.
  const bool right = x >= sw - kBand;
  const bool left = !right && x <= kBand;
  const bool bottom = y >= sh - kBand;
  const bool top = !bottom && y <= kBand;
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
  // An interior point gives hit 0 and the arrow cursor.
  return {};
}

}  // namespace morvel
