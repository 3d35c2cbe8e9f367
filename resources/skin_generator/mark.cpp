/*
 * Paints the app mark on a 32-unit grid scaled to the requested size. It fills a rounded tile with
 * a vertical gradient, strokes a dark outer edge and a light inner edge, then draws a white letter
 * whose right leg ends in a filled triangle. All drawing sits between save and restore, so the
 * caller's transform and source come back unchanged.
 */
#include "mark.h"

namespace skingen {

void draw_mark(const Ctx& cr, double x, double y, double size, Rgb top, Rgb bottom) {
  cr->save();
  cr->translate(x, y);
  cr->scale(size / 32.0, size / 32.0);  // designed on a 32-px grid

  auto g = Cairo::LinearGradient::create(0, 0, 0, 32);
  g->add_color_stop_rgb(0, top.r, top.g, top.b);
  g->add_color_stop_rgb(1, bottom.r, bottom.g, bottom.b);
  rounded_rect(cr, 0, 0, 32, 32, 7);
  cr->set_source(g);
  cr->fill();
  // The edge lines are inset by half a unit, so each 1-unit stroke lands on whole pixels at the
  // 32-px size.
  rounded_rect(cr, 0.5, 0.5, 31, 31, 6.5);
  set_colour(cr, kBlack, 0.25);
  cr->set_line_width(1);
  cr->stroke();
  rounded_rect(cr, 1.5, 1.5, 29, 29, 5.5);
  set_colour(cr, kWhite, 0.3);
  cr->stroke();

  // The letter: its right leg swells into a play arrow.
  set_colour(cr, kWhite);
  cr->set_line_width(3.6);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->set_line_join(Cairo::LINE_JOIN_ROUND);
  // Round caps and joins soften the 3.6-unit strokes where the letter's legs meet.
  cr->move_to(7, 24);
  cr->line_to(7, 8.5);
  cr->line_to(14, 17);
  cr->line_to(20.5, 8.5);
  cr->stroke();
  cr->set_line_width(2);
  cr->move_to(20.5, 8);
  cr->line_to(26, 16.25);
  cr->line_to(20.5, 24.5);
  cr->close_path();
  cr->fill_preserve();
  cr->stroke();
  cr->restore();
}

}  // namespace skingen
