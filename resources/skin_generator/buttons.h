#pragma once
#include <initializer_list>
#include <optional>

#include "canvas.h"
#include "glyphs.h"

namespace skingen {

enum class ButtonLook {
  Rest,        // the glyph alone
  Hover,       // glyph in the hover colour on a soft plate
  On,          // a switched-on button at rest: glyph in the accent colour
  OnHover,     // switched on, under the pointer
  CloseHover,  // the close button under the pointer: white on red
};

// Draws a small button into the w x h cell at the origin.
void draw_button(const Ctx& cr, Glyph glyph, ButtonLook look, double w, double h,
                 const Palette& p);

struct ButtonCell {
  Glyph glyph;
  ButtonLook look;
};

// Adds image `index` of the skin: a row of w x h button cells, left to right;
// an empty cell stays transparent.
void draw_button_strip(ImageSet& set, const Palette& p, int index, int w, int h,
                       std::initializer_list<std::optional<ButtonCell>> cells);

// Soft rounded plate filling the cell less a 1-px margin.
void draw_plate(const Ctx& cr, double w, double h, Rgb top, Rgb bottom);

}  // namespace skingen
