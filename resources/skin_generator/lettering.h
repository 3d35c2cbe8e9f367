#pragma once
#include <string>

#include "canvas.h"

namespace skingen {

struct TextStyle {
  double px;          // em size in pixels
  bool bold = false;
  double spacing = 0;  // extra room between letters, in pixels
};

// Draws one line of text in the CJK sans face, centred on (cx, cy).
void draw_text(const Ctx& cr, const std::string& utf8, const TextStyle& style, double cx,
               double cy, Rgb colour, double alpha = 1.0);

// Width of the text's ink, in pixels.
double text_width(const Ctx& cr, const std::string& utf8, const TextStyle& style);

}  // namespace skingen
