/*
 * Draws the title bar's button strips as skin images 1, 2, 5 and 6, each cell 24 px square. Image
 * 1 holds the buttons at rest and image 2 the same order hovered, with close in its own hover
 * look. Image 5 holds restore at rest and hovered, and image 6 the four pin states.
 */
#include "buttons.h"
#include "families.h"

namespace skingen {

void draw_title_buttons(ImageSet& set, const Palette& p) {
  using enum ButtonLook;
  using G = Glyph;
  using C = ButtonCell;
  constexpr int s = 24;
  draw_button_strip(set, p, 1, s, s,
                    {C{G::Compact, Rest}, std::nullopt, C{G::Menu, Rest}, C{G::Minimise, Rest},
                     C{G::Maximise, Rest}, C{G::Close, Rest}});
  // Cell order matches strip 1, so each hover cell sits where its resting cell does.
  draw_button_strip(set, p, 2, s, s,
                    {C{G::Compact, Hover}, std::nullopt, C{G::Menu, Hover}, C{G::Minimise, Hover},
                     C{G::Maximise, Hover}, C{G::Close, CloseHover}});
  draw_button_strip(set, p, 5, s, s, {C{G::Restore, Rest}, C{G::Restore, Hover}});
  draw_button_strip(set, p, 6, s, s,
                    {C{G::Pin, Rest}, C{G::Pin, Hover}, C{G::Pinned, On}, C{G::Pinned, OnHover}});
}

}  // namespace skingen
