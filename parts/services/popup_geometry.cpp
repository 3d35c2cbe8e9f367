#include "parts/services/popup_geometry.h"

#include <algorithm>

namespace morvel {

PopupGeometry popup_geometry(int content_width, int content_height, const Rect& work_area,
                             int picture_width) {
  const int w = std::clamp(content_width, 0, kPopupMaxWidth);
  const int h = std::clamp(content_height, 0, kPopupMaxHeight);
  PopupGeometry g;
  g.window = {work_area.left + work_area.width - w - 1, work_area.top + work_area.height - h - 1,
              w, h};
  // The page has no border and, with its overflow hidden, no scroll bars: it
  // fills the window.
  g.pane = {0, 0, w, h};
  g.picture_left = w - picture_width - kPopupPictureMargin;
  g.picture_top = kPopupPictureMargin;
  return g;
}

}  // namespace morvel
