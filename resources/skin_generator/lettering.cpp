#include "lettering.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace skingen {

namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout make_layout(const Ctx& cr, const std::string& utf8, const TextStyle& style) {
  Layout layout(pango_cairo_create_layout(cr->cobj()));
  // Grey anti-aliasing with light hinting: sharp stems without colour fringes,
  // and the same result on every machine.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout.get());

  PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
  pango_font_description_set_absolute_size(font, style.px * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  if (style.spacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs,
                           pango_attr_letter_spacing_new(static_cast<int>(style.spacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout.get(), utf8.c_str(), -1);
  // Without a CJK face the captions would be drawn as empty boxes; better to
  // stop the build than to ship them.
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
    throw std::runtime_error("no font has the glyphs of \"" + utf8 + "\" (install fonts-noto-cjk)");
  }
  return layout;
}

}  // namespace

void draw_text(const Ctx& cr, const std::string& utf8, const TextStyle& style, double cx,
               double cy, Rgb colour, double alpha) {
  Layout layout = make_layout(cr, utf8, style);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
  cr->save();
  set_colour(cr, colour, alpha);
  // Vertically the baseline is placed, not the ink, so that captions side by
  // side share one baseline: both the ideographs' em box and Latin capitals
  // are centred about 0.37 em above it. Whole pixels keep stems on the grid.
  const double baseline = pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE);
  cr->move_to(std::round(cx - ink.x - ink.width / 2.0), std::round(cy + 0.37 * style.px - baseline));
  pango_cairo_show_layout(cr->cobj(), layout.get());
  cr->restore();
}

double text_width(const Ctx& cr, const std::string& utf8, const TextStyle& style) {
  Layout layout = make_layout(cr, utf8, style);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
  return ink.width;
}

}  // namespace skingen
