#pragma once

namespace skingen {

struct Rgb {
  double r, g, b;
};

// Builds a colour from 0xRRGGBB.
constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Every colour one skin uses, so that all families of images agree.
struct Palette {
  int skin;
  Rgb outline;       // the window's 1-px outer line
  Rgb title_top;     // title gradient, first row under the outline
  Rgb title_bottom;  // where the gradient ends; also the flat band and frame colour
  Rgb highlight;     // 1-px light edges that catch the light
  Rgb shade;         // 1-px dark edges under raised parts
  Rgb content;       // the window's content colour
  Rgb foot_top;      // foot bar gradient
  Rgb foot_bottom;
  Rgb glyph;         // glyphs at rest
  Rgb glyph_hover;   // glyphs under the pointer
  Rgb hover_fill;    // soft plate behind a hovered button
  Rgb accent;        // selected and active things
  Rgb accent_on_plate;  // a switched-on glyph on the hover plate
  Rgb accent_dark;   // lower end of accent gradients
  Rgb tab_text;      // captions of tabs not selected
  Rgb tab_text_on;   // caption of the selected tab
  Rgb groove;        // sunken tracks
};

const Palette& palette(int skin);

constexpr Rgb kCloseRed = hex(0xe5383b);
constexpr Rgb kCloseRedDark = hex(0xb8242a);
constexpr Rgb kWhite = hex(0xffffff);
constexpr Rgb kBlack = hex(0x000000);

}  // namespace skingen
