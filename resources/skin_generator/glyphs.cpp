#include "glyphs.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace skingen {

namespace {

constexpr double kPi = std::numbers::pi;

// Title glyphs: 1-px outlines, 10 px boxes, like the window's own edges.
void minimise(const Ctx& cr) { cr->rectangle(0, 0, 10, 1); cr->fill(); }

void maximise(const Ctx& cr) {
  cr->set_line_width(1);
  cr->rectangle(0.5, 0.5, 9, 9);
  cr->stroke();
  cr->rectangle(0, 1, 10, 1);  // a second top row reads as a title bar
  cr->fill();
}

void restore(const Ctx& cr) {
  cr->set_line_width(1);
  cr->rectangle(0.5, 3.5, 6, 6);
  cr->stroke();
  cr->save();
  // The back window shows only where the front one does not cover it.
  cr->rectangle(0, 0, 10, 10);
  cr->rectangle(0, 3, 7, 7);
  cr->set_fill_rule(Cairo::FILL_RULE_EVEN_ODD);
  cr->clip();
  cr->rectangle(3.5, 0.5, 6, 6);
  cr->stroke();
  cr->restore();
}

void close(const Ctx& cr) {
  // Diagonals lose weight to anti-aliasing; a slightly wider line evens that out.
  cr->set_line_width(1.35);
  cr->move_to(0.5, 0.5);
  cr->line_to(9.5, 9.5);
  cr->move_to(9.5, 0.5);
  cr->line_to(0.5, 9.5);
  cr->stroke();
}

void menu(const Ctx& cr) {
  for (int y : {0, 4, 8}) cr->rectangle(0, y, 12, 1);
  cr->fill();
}

void compact(const Ctx& cr) {
  cr->set_line_width(1);
  cr->rectangle(0.5, 0.5, 11, 9);
  cr->stroke();
  cr->rectangle(6, 5, 4, 3);
  cr->fill();
}

// A push pin seen from the side: cap, body, collar and needle, symmetric
// about column 5. Loose it is hollow, pushed in it is solid.
void pin(const Ctx& cr) {
  cr->set_line_width(1);
  cr->move_to(2.5, 0.5);
  for (auto [x, y] : {std::pair{8.5, 0.5}, {8.5, 2.5}, {7.5, 2.5}, {7.5, 5.5}, {10.5, 5.5},
                      {10.5, 7.5}, {0.5, 7.5}, {0.5, 5.5}, {3.5, 5.5}, {3.5, 2.5}, {2.5, 2.5}}) {
    cr->line_to(x, y);
  }
  cr->close_path();
  cr->stroke();
  cr->rectangle(5, 8, 1, 5);
  cr->fill();
}

void pinned(const Ctx& cr) {
  cr->rectangle(2, 0, 7, 3);
  cr->rectangle(3, 3, 5, 3);
  cr->rectangle(0, 5, 11, 3);
  cr->rectangle(5, 8, 1, 5);
  cr->fill();
}

// Foot glyphs: solid shapes with softened corners, 2-px bars; odd widths so
// that they centre exactly in the 25-px cells.
void soft_fill(const Ctx& cr) {
  cr->set_line_join(Cairo::LINE_JOIN_ROUND);
  cr->set_line_width(2);
  cr->fill_preserve();
  cr->stroke();
}

void play(const Ctx& cr) {
  cr->move_to(1, 1);
  cr->line_to(14.5, 8.5);
  cr->line_to(1, 16);
  cr->close_path();
  soft_fill(cr);
}

void pause(const Ctx& cr) {
  rounded_rect(cr, 0, 0, 4, 17, 1);
  rounded_rect(cr, 8, 0, 4, 17, 1);
  cr->fill();
}

void stop(const Ctx& cr) {
  rounded_rect(cr, 0, 0, 11, 11, 1.5);
  cr->fill();
}

void speaker(const Ctx& cr) {
  cr->rectangle(0, 4, 3, 5);
  cr->fill();
  cr->move_to(3.5, 4);
  cr->line_to(7, 1);
  cr->line_to(7, 12);
  cr->line_to(3.5, 9);
  cr->close_path();
  soft_fill(cr);
}

void sound(const Ctx& cr) {
  speaker(cr);
  cr->set_line_width(1.3);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  for (double r : {3.5, 6.5}) {
    cr->begin_new_sub_path();
    cr->arc(8, 6.5, r, -kPi / 4, kPi / 4);
  }
  cr->stroke();
}

void muted(const Ctx& cr) {
  speaker(cr);
  cr->set_line_width(1.35);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->move_to(9.5, 4);
  cr->line_to(14.5, 9);
  cr->move_to(14.5, 4);
  cr->line_to(9.5, 9);
  cr->stroke();
}

void full_screen(const Ctx& cr) {
  constexpr double w = 15, h = 11, arm = 4, t = 2;
  cr->rectangle(0, 0, arm, t);
  cr->rectangle(0, 0, t, arm);
  cr->rectangle(w - arm, 0, arm, t);
  cr->rectangle(w - t, 0, t, arm);
  cr->rectangle(0, h - t, arm, t);
  cr->rectangle(0, h - arm, t, arm);
  cr->rectangle(w - arm, h - t, arm, t);
  cr->rectangle(w - t, h - arm, t, arm);
  cr->fill();
}

void open(const Ctx& cr) {
  cr->move_to(1, 7);
  cr->line_to(6.5, 1.5);
  cr->line_to(12, 7);
  cr->close_path();
  soft_fill(cr);
  cr->rectangle(0, 9, 13, 2);
  cr->fill();
}

void side_panel(const Ctx& cr) {
  cr->set_line_width(1);
  cr->rectangle(0.5, 0.5, 14, 10);
  cr->stroke();
  cr->rectangle(10, 0, 5, 11);
  cr->fill();
}

void skip(const Ctx& cr, bool forward) {
  if (forward) {
    cr->translate(11, 0);
    cr->scale(-1, 1);
  }
  cr->rectangle(0, 0, 2, 11);
  cr->fill();
  cr->move_to(4, 5.5);
  cr->line_to(10, 1.5);
  cr->line_to(10, 9.5);
  cr->close_path();
  soft_fill(cr);
}

struct Shape {
  double w, h;
  double nudge;  // optical correction to the right, in pixels
  void (*draw)(const Ctx&);
};

Shape shape(Glyph g) {
  switch (g) {
    case Glyph::Minimise: return {10, 1, 0, minimise};
    case Glyph::Maximise: return {10, 10, 0, maximise};
    case Glyph::Restore: return {10, 10, 0, restore};
    case Glyph::Close: return {10, 10, 0, close};
    case Glyph::Menu: return {12, 9, 0, menu};
    case Glyph::Compact: return {12, 10, 0, compact};
    case Glyph::Pin: return {11, 13, 0, pin};
    case Glyph::Pinned: return {11, 13, 0, pinned};
    // A triangle's weight sits left of its box centre.
    case Glyph::Play: return {16, 17, 1, play};
    case Glyph::Pause: return {12, 17, 0, pause};
    case Glyph::Stop: return {11, 11, 0, stop};
    case Glyph::Sound: return {15, 13, 0, sound};
    case Glyph::Muted: return {15, 13, 0, muted};
    case Glyph::FullScreen: return {15, 11, 0, full_screen};
    case Glyph::Open: return {13, 11, 0, open};
    case Glyph::SidePanel: return {15, 11, 0, side_panel};
    case Glyph::Previous: return {11, 11, 0, [](const Ctx& cr) { skip(cr, false); }};
    case Glyph::Next: return {11, 11, 0, [](const Ctx& cr) { skip(cr, true); }};
  }
  return {0, 0, 0, minimise};
}

}  // namespace

void draw_glyph(const Ctx& cr, Glyph glyph, double w, double h, Rgb colour, double alpha) {
  const Shape s = shape(glyph);
  cr->save();
  cr->translate(std::floor((w - s.w) / 2) + s.nudge, std::floor((h - s.h) / 2));
  set_colour(cr, colour, alpha);
  s.draw(cr);
  cr->restore();
}

}  // namespace skingen
