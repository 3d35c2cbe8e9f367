#pragma once
#include "canvas.h"

namespace skingen {

// The button pictures. Each sits on the pixel grid in its own small box; the
// box is centred in the button's cell, so strokes stay crisp at any cell size.
enum class Glyph {
  Minimise, Maximise, Restore, Close, Menu, Compact, Pin, Pinned,
  Play, Pause, Stop, Sound, Muted, FullScreen, Open, SidePanel, Previous, Next,
};

// Draws `glyph` in `colour`, centred in the w x h cell at the origin.
void draw_glyph(const Ctx& cr, Glyph glyph, double w, double h, Rgb colour, double alpha = 1.0);

}  // namespace skingen
