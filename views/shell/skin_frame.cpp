/*
 * Paints the frame by copying eight rectangles of the frame image onto the window, each scaled
 * from its source size to its destination size. Corners copy at their own size, and each edge
 * stretches a thin slice: on a 400-pixel window the top middle spans 330 pixels from a 10-pixel
 * slice.
 */
#include "views/shell/skin_frame.h"

#include <gdkmm/general.h>

namespace morvel {

void paint_skin_frame(const Cairo::RefPtr<Cairo::Context>& cr,
                      const Glib::RefPtr<Gdk::Pixbuf>& img, int sw, int sh, bool narrow_band) {
  struct Copy { double dx, dy, dw, dh, sx, sy, sw, sh; };
  const double band = narrow_band ? 30 : 55;
  const double side_y = narrow_band ? 50 : 55;
  const double side_h = narrow_band ? 33 : 8;
  const Copy copies[] = {
      {0, band, 35, sh - band, 0, side_y, 35, side_h},
      {sw - 35.0, band, 35, sh - band, 45, side_y, 35, side_h},
      {35, sh - 45.0, sw - 70.0, 45, 35, 63, 10, 45},
      {0, sh - 45.0, 35, 45, 0, 63, 35, 45},
      {sw - 35.0, sh - 45.0, 35, 45, 45, 63, 35, 45},
      {40, 0, sw - 70.0, band, 40, 0, 10, band},
      {0, 0, 40, band, 0, 0, 40, band},
      {sw - 30.0, 0, 30, band, 50, 0, 30, band},
  };
  // Later copies paint over earlier ones, so the bottom corners cover the ends of the side and
  // bottom edges.
  for (const Copy& c : copies) {
    // A window 70 pixels wide or less leaves the middle copies no width, and they are skipped.
    if (c.dw <= 0 || c.dh <= 0) continue;
    cr->save();
    cr->rectangle(c.dx, c.dy, c.dw, c.dh);
    cr->clip();
    cr->translate(c.dx, c.dy);
    cr->scale(c.dw / c.sw, c.dh / c.sh);
    Gdk::Cairo::set_source_pixbuf(cr, img, -c.sx, -c.sy);
    cr->paint();
    cr->restore();
  }
}

}  // namespace morvel
