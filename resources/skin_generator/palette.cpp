/*
 * Defines the two skins' colour sets as constants, naming every Palette field with designated
 * initializers. palette then hands them out by skin number. kDark is skin 0 and kBlue is skin 1,
 * and each one's skin field matches that number.
 */
#include "palette.h"

namespace skingen {

namespace {

// Dark: charcoal surfaces, light grey glyphs, a warm orange accent.
constexpr Palette kDark{
    .skin = 0,
    .outline = hex(0x0b0b0b),
    .title_top = hex(0x3a3a3a),
    .title_bottom = hex(0x242424),
    .highlight = hex(0x4c4c4c),
    .shade = hex(0x141414),
    .content = hex(0x212121),
    .foot_top = hex(0x303030),
    .foot_bottom = hex(0x1c1c1c),
    .glyph = hex(0xc2c2c2),
    .glyph_hover = hex(0xff8a1f),
    .hover_fill = hex(0x3c3c3c),
    .accent = hex(0xff8000),
    .accent_on_plate = hex(0xff8a1f),
    .accent_dark = hex(0xd95f00),
    .tab_text = hex(0x9e9e9e),
    .tab_text_on = hex(0xffffff),
    .groove = hex(0x0e0e0e),
};

// Blue classic: deep blue gradients, white glyphs, light-blue highlights.
constexpr Palette kBlue{
    .skin = 1,
    .outline = hex(0x0a2a5a),
    .title_top = hex(0x4089d8),
    .title_bottom = hex(0x1d57a6),
    .highlight = hex(0x7ab6f2),
    .shade = hex(0x123d78),
    .content = hex(0x2b3a4d),
    .foot_top = hex(0x3272c2),
    .foot_bottom = hex(0x17427f),
    .glyph = hex(0xf4f8ff),
    .glyph_hover = hex(0xffffff),
    .hover_fill = hex(0x5aa2ea),
    .accent = hex(0x8fd0ff),
    .accent_on_plate = hex(0xffffff),
    .accent_dark = hex(0x3a8ee6),
    .tab_text = hex(0xd2e4fa),
    .tab_text_on = hex(0xffffff),
    .groove = hex(0x0c2550),
};

}  // namespace

// Any number other than 0 yields the blue palette, so an unexpected skin number falls back to skin
// 1 rather than failing.
const Palette& palette(int skin) { return skin == 0 ? kDark : kBlue; }

}  // namespace skingen
