#pragma once
#include "canvas.h"

namespace skingen {

// The Morvel mark: an "M" on a rounded tile, its right leg a play arrow.
// Drawn at (x, y), `size` pixels square, on a tile from `top` to `bottom`.
void draw_mark(const Ctx& cr, double x, double y, double size, Rgb top, Rgb bottom);

// The tile colours of the dark (orange) and blue marks.
constexpr Rgb kMarkOrangeTop = hex(0xffa340);
constexpr Rgb kMarkOrangeBottom = hex(0xe35f00);
constexpr Rgb kMarkBlueTop = hex(0x5db0ff);
constexpr Rgb kMarkBlueBottom = hex(0x1c55b0);

}  // namespace skingen
