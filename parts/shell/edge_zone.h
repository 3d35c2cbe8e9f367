#pragma once
#include <array>

#include "parts/shell/control.h"

namespace morvel {

enum class Cursor { Arrow, WestEast, NorthSouth, NorthWestSouthEast, NorthEastSouthWest };
// The cursor's name for the toolkit ("default", "ew-resize", "ns-resize", ...).
const char* cursor_name(Cursor cursor);

// The window's edges that a press can resize from; None is the interior.
enum class WindowEdge { None, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

struct EdgeZone {
  WindowEdge edge = WindowEdge::None;
  Cursor cursor = Cursor::Arrow;
  bool operator==(const EdgeZone&) const = default;
};

// The edge zone is the 3-px band inside the window's edges; a point of a
// window of inner size sw x sh is classified into one of its nine parts.
bool in_edge_zone(int x, int y, int sw, int sh);
EdgeZone classify_edge(int x, int y, int sw, int sh);
// The band as four rectangles (left, right, top, bottom; they overlap at the
// corners) covering exactly the points in_edge_zone takes.
std::array<Rect, 4> edge_band(int sw, int sh);

}  // namespace morvel
