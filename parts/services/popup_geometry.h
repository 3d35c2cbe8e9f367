#pragma once
#include "parts/shell/control.h"

namespace morvel {

// The popup is never larger than this, whatever its page holds.
inline constexpr int kPopupMaxWidth = 800;
inline constexpr int kPopupMaxHeight = 600;
// The close picture's distance from the window's top and right edges.
inline constexpr int kPopupPictureMargin = 15;

struct PopupGeometry {
  Rect window;        // on the screen
  Rect pane;          // inside the window
  int picture_left = 0;
  int picture_top = 0;
};

// The popup sized to its page's content (capped), in the bottom-right corner
// of the work area, 1 px clear of its right and bottom edges.
PopupGeometry popup_geometry(int content_width, int content_height, const Rect& work_area,
                             int picture_width);

}  // namespace morvel
