/*
 * Draws small buttons. draw_button puts a gradient plate under the glyph only for the hover looks,
 * and picks the glyph's colour from the palette by look. draw_button_strip places such buttons
 * side by side in one skin image, one cell each.
 */
#include "buttons.h"

namespace skingen {

void draw_plate(const Ctx& cr, double w, double h, Rgb top, Rgb bottom) {
  // The ramp runs from row 1 to row h - 1, the plate's own top and bottom, so both end colours
  // fall on the plate and not in the margin.
  auto g = Cairo::LinearGradient::create(0, 1, 0, h - 1);
  g->add_color_stop_rgb(0, top.r, top.g, top.b);
  g->add_color_stop_rgb(1, bottom.r, bottom.g, bottom.b);
  rounded_rect(cr, 1, 1, w - 2, h - 2, 3);
  cr->set_source(g);
  cr->fill();
  // A lit top edge, inside the curve of the corners.
  fill_rect(cr, 4, 1, w - 8, 1, kWhite, 0.14);
}

namespace {

Rgb glyph_colour(ButtonLook look, const Palette& p) {
  switch (look) {
    case ButtonLook::Rest: return p.glyph;
    case ButtonLook::Hover: return p.glyph_hover;
    case ButtonLook::On: return p.accent;
    case ButtonLook::OnHover: return p.accent_on_plate;
    case ButtonLook::CloseHover: return kWhite;
  }
  return p.glyph;
}

}  // namespace

void draw_button(const Ctx& cr, Glyph glyph, ButtonLook look, double w, double h,
                 const Palette& p) {
  // Rest and On get no plate: the cell stays transparent behind the glyph.
  if (look == ButtonLook::Hover || look == ButtonLook::OnHover) {
    draw_plate(cr, w, h, mix(p.hover_fill, p.highlight, 0.35), p.hover_fill);
  } else if (look == ButtonLook::CloseHover) {
    draw_plate(cr, w, h, mix(kCloseRed, kWhite, 0.12), kCloseRedDark);
  }
  draw_glyph(cr, glyph, w, h, glyph_colour(look, p));
}

void draw_button_strip(ImageSet& set, const Palette& p, int index, int w, int h,
                       std::initializer_list<std::optional<ButtonCell>> cells) {
  // The image is one cell wide per entry: four entries of 25 px make a 100-px wide strip.
  auto cr = set.add(skin_image_name(p.skin, index), w * static_cast<int>(cells.size()), h);
  int x = 0;
  for (const auto& cell : cells) {
    if (cell) in_cell(cr, x, 0, w, h, [&] { draw_button(cr, cell->glyph, cell->look, w, h, p); });
    x += w;
  }
}

}  // namespace skingen
