#pragma once
#include <cairomm/context.h>
#include <gdkmm/pixbuf.h>

namespace morvel {

// Paints the skin's nine-part frame image (strip 0, 80 x 108) around a window
// of width x height, stretching the edges: a 55-px title band, or a 30-px one
// for the compact window and the settings dialog.
void paint_skin_frame(const Cairo::RefPtr<Cairo::Context>& cr,
                      const Glib::RefPtr<Gdk::Pixbuf>& frame, int width, int height,
                      bool narrow_band);

}  // namespace morvel
