#include "buttons.h"

namespace skingen {

void draw_plate(const Ctx& cr, double w, double h, Rgb top, Rgb bottom) {
  auto g = Cairo::LinearGradient::create(0, 1, 0, h - 1);
  g->add_color_stop_rgb(0, top.r, top.g, top.b);
  g->add_color_stop_rgb(1, bottom.r, bottom.g, bottom.b);
  rounded_rect(cr, 1, 1, w - 2, h - 2, 3);
  cr->set_source(g);
  cr->fill();
  // A lit top edge, inside the curve of the corners.
  fill_rect(cr, 4, 1, w - 8, 1, kWhite, 0.14);
}

void draw_button(const Ctx& cr, Glyph glyph, ButtonLook look, double w, double h,
                 const Palette& p) {
  const Rgb plate = p.hover_fill;
  switch (look) {
    case ButtonLook::Rest:
      draw_glyph(cr, glyph, w, h, p.glyph);
      break;
    case ButtonLook::Hover:
      draw_plate(cr, w, h, mix(plate, p.highlight, 0.35), plate);
      draw_glyph(cr, glyph, w, h, p.glyph_hover);
      break;
    case ButtonLook::On:
      draw_glyph(cr, glyph, w, h, p.accent);
      break;
    case ButtonLook::OnHover:
      draw_plate(cr, w, h, mix(plate, p.highlight, 0.35), plate);
      draw_glyph(cr, glyph, w, h, p.accent_on_plate);
      break;
    case ButtonLook::CloseHover:
      draw_plate(cr, w, h, mix(kCloseRed, kWhite, 0.12), kCloseRedDark);
      draw_glyph(cr, glyph, w, h, kWhite);
      break;
  }
}

void draw_button_strip(ImageSet& set, const Palette& p, int index, int w, int h,
                       std::initializer_list<std::optional<ButtonCell>> cells) {
  auto cr = set.add(skin_image_name(p.skin, index), w * static_cast<int>(cells.size()), h);
  int x = 0;
  for (const auto& cell : cells) {
    if (cell) in_cell(cr, x, 0, w, h, [&] { draw_button(cr, cell->glyph, cell->look, w, h, p); });
    x += w;
  }
}

}  // namespace skingen
