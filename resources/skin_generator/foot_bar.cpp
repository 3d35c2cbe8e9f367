/*
 * Draws one skin's foot-bar images, each added to the set under its own index by draw_foot_bar.
 * These are a 1-px wide bar slice, a lit knob, a strip of big play and pause buttons, the small
 * button strips and the volume groove. The small buttons go through draw_button_strip in 25-px
 * cells. The big button is drawn here in 58-px cells as tall as the bar.
 */
#include <numbers>

#include "buttons.h"
#include "families.h"

namespace skingen {

namespace {

constexpr int kBarH = 43;

void bar(ImageSet& set, const Palette& p) {
  auto cr = set.add(skin_image_name(p.skin, 3), 1, kBarH);
  // The gradient comes first, then the top two rows over it: a shade line, and a half-lit line
  // below it.
  fill_gradient(cr, 0, 0, 1, kBarH, p.foot_top, p.foot_bottom);
  fill_rect(cr, 0, 0, 1, 1, p.shade);
  fill_rect(cr, 0, 1, 1, 1, p.highlight, 0.45);
}

// A small lit sphere in the accent colour.
void knob(ImageSet& set, const Palette& p) {
  auto cr = set.add(skin_image_name(p.skin, 4), 10, 10);
  cr->arc(5, 5, 5, 0, 2 * std::numbers::pi);
  set_colour(cr, p.shade, 0.9);
  cr->fill();
  // The light's centre sits up and left of the sphere's centre (4,3 against 5,5), so the shine
  // falls toward the top left.
  auto g = Cairo::RadialGradient::create(4, 3, 0, 5, 5, 4.5);
  const Rgb light = mix(p.accent, kWhite, 0.55);
  g->add_color_stop_rgb(0, light.r, light.g, light.b);
  g->add_color_stop_rgb(1, p.accent_dark.r, p.accent_dark.g, p.accent_dark.b);
  cr->arc(5, 5, 4, 0, 2 * std::numbers::pi);
  cr->set_source(g);
  cr->fill();
}

// The big round play/pause button: a dark lens at rest, the accent when hovered.
void big_button(const Ctx& cr, Glyph glyph, bool hover, const Palette& p) {
  constexpr double cx = 29, cy = 21.5, r = 18;
  constexpr double tau = 2 * std::numbers::pi;
  // A shade disc one pixel wider than the lens shows as its dark outline.
  cr->arc(cx, cy, r + 0.5, 0, tau);
  set_colour(cr, p.shade);
  cr->fill();
  const Rgb top = hover ? mix(p.accent, kWhite, 0.25) : mix(p.hover_fill, p.highlight, 0.5);
  const Rgb bottom = hover ? p.accent_dark : p.foot_bottom;
  auto g = Cairo::LinearGradient::create(0, cy - r, 0, cy + r);
  g->add_color_stop_rgb(0, top.r, top.g, top.b);
  g->add_color_stop_rgb(1, bottom.r, bottom.g, bottom.b);
  cr->arc(cx, cy, r - 0.5, 0, tau);
  cr->set_source(g);
  cr->fill();
  // Light caught on the upper rim.
  cr->set_line_width(1);
  // Cairo's y grows downward, so the arc from 1.15 pi to 1.85 pi runs across the top of the
  // circle.
  cr->arc(cx, cy, r - 1, 1.15 * std::numbers::pi, 1.85 * std::numbers::pi);
  set_colour(cr, kWhite, 0.3);
  cr->stroke();
  draw_glyph(cr, glyph, 58, kBarH, hover ? kWhite : p.glyph);
}

void play_pause(ImageSet& set, const Palette& p) {
  // Four 58-px cells hold play at rest, play hovered, pause at rest and pause hovered: 4 x 58 =
  // 232.
  auto cr = set.add(skin_image_name(p.skin, 12), 232, kBarH);
  int x = 0;
  for (Glyph g : {Glyph::Play, Glyph::Pause}) {
    for (bool hover : {false, true}) {
      in_cell(cr, x, 0, 58, kBarH, [&] { big_button(cr, g, hover, p); });
      x += 58;
    }
  }
}

void volume_track(ImageSet& set, const Palette& p) {
  auto cr = set.add(skin_image_name(p.skin, 15), 80, 24);
  rounded_rect(cr, 1, 11, 78, 2, 1);
  set_colour(cr, p.groove);
  cr->fill();
  fill_rect(cr, 2, 13, 76, 1, p.highlight, 0.3);  // the lower lip of the groove
}

}  // namespace

void draw_foot_bar(ImageSet& set, const Palette& p) {
  using enum ButtonLook;
  using G = Glyph;
  using C = ButtonCell;
  constexpr int s = 25;
  bar(set, p);
  knob(set, p);
  play_pause(set, p);
  draw_button_strip(set, p, 13, s, s, {C{G::Stop, Rest}, C{G::Stop, Hover}});
  draw_button_strip(set, p, 14, s, s,
                    {C{G::Sound, Rest}, C{G::Sound, Hover}, C{G::Muted, Rest}, C{G::Muted, Hover}});
  volume_track(set, p);
  // The leading empty cell leaves the first 25 px of images 16 and 17 transparent.
  draw_button_strip(set, p, 16, s, s,
                    {std::nullopt, C{G::Open, Rest}, C{G::FullScreen, Rest}, C{G::SidePanel, Rest}});
  draw_button_strip(set, p, 17, s, s,
                    {std::nullopt, C{G::Open, Hover}, C{G::FullScreen, Hover}, C{G::SidePanel, Hover}});
  draw_button_strip(set, p, 18, s, s,
                    {C{G::Previous, Rest}, C{G::Previous, Hover}, C{G::Next, Rest}, C{G::Next, Hover}});
}

}  // namespace skingen
