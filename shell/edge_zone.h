#pragma once

namespace morvel {

enum class Cursor { Arrow, WestEast, NorthSouth, NorthWestSouthEast, NorthEastSouthWest };
// The cursor's name for the toolkit ("default", "ew-resize", "ns-resize", ...).
const char* cursor_name(Cursor cursor);

// Hit codes of the window's edges (0: the interior). The view maps them onto
// its toolkit's edges: 10 west, 11 east, 12 north, 13 north-west,
// 14 north-east, 15 south, 16 south-west, 17 south-east.
inline constexpr int kHitLeft = 10;
inline constexpr int kHitRight = 11;
inline constexpr int kHitTop = 12;
inline constexpr int kHitTopLeft = 13;
inline constexpr int kHitTopRight = 14;
inline constexpr int kHitBottom = 15;
inline constexpr int kHitBottomLeft = 16;
inline constexpr int kHitBottomRight = 17;

struct EdgeZone {
  int hit = 0;
  Cursor cursor = Cursor::Arrow;
  bool operator==(const EdgeZone&) const = default;
};

// The edge zone is the 3-px band inside the window's edges; a point of a
// window of inner size sw x sh is classified into one of its nine parts.
bool in_edge_zone(int x, int y, int sw, int sh);
EdgeZone classify_edge(int x, int y, int sw, int sh);

}  // namespace morvel
