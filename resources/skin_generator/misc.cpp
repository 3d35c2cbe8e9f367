/*
 * Draws the images both skins share, and the wordmark of one skin. Each picture gets a surface
 * from ImageSet::add under its output path and is painted at once. draw_misc loops over
 * kPictureAccents, so every accented picture is written twice: plain and with the "_blue" suffix.
 * The cards share the translucent panel from card. Icons are passed into captioned_card as
 * callables that take a centre and an accent.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "families.h"
#include "lettering.h"
#include "mark.h"

namespace skingen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr Rgb kPanel = hex(0x262626);
constexpr Rgb kPanelEdge = hex(0x3d3d3d);
constexpr Rgb kText = hex(0xe6e6e6);
constexpr Rgb kMuted = hex(0x9a9a9a);
constexpr Rgb kOrange = hex(0xff8000);
constexpr Rgb kBlue = hex(0x5db0ff);

// The pictures both skins show, drawn once in each skin's accent: the dark
// skin's under their own names, the blue skin's with "_blue" after them.
struct PictureAccent {
  const char* suffix;
  Rgb accent;
  Rgb mark_top, mark_bottom;
};
constexpr PictureAccent kPictureAccents[] = {
    {"", kOrange, kMarkOrangeTop, kMarkOrangeBottom},
    {"_blue", kBlue, kMarkBlueTop, kMarkBlueBottom},
};

// A dark rounded card: the shared pictures sit on pages of either skin.
void card(const Ctx& cr, double w, double h) {
  // The fill covers the whole card, while the edge is inset half a pixel so its 1-px stroke lands
  // on whole pixels.
  rounded_rect(cr, 0, 0, w, h, 6);
  set_colour(cr, kPanel, 0.94);
  cr->fill();
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 5.5);
  set_colour(cr, kPanelEdge);
  cr->set_line_width(1);
  cr->stroke();
}

// An icon and a caption, centred together on a 180 x 50 card.
template <typename Icon>
void captioned_card(ImageSet& set, const std::string& name, const std::string& caption,
                    const PictureAccent& look, Icon&& icon) {
  // Icon, gap and caption are centred as one group. For example, a 100-px caption leaves
  // (180-22-10-100)/2 = 24, which puts the icon's centre at 35 and the caption's centre at
  // 24+32+50 = 106.
  constexpr double w = 180, h = 50, icon_w = 22, gap = 10;
  auto cr = set.add("images/" + name + look.suffix + ".png", static_cast<int>(w),
                    static_cast<int>(h));
  card(cr, w, h);
  const TextStyle style{13};
  const double text_w = text_width(cr, caption, style);
  // Rounding keeps the whole group on whole pixels.
  const double left = std::round((w - icon_w - gap - text_w) / 2);
  icon(cr, left + icon_w / 2, h / 2, look.accent);
  draw_text(cr, caption, style, left + icon_w + gap + text_w / 2, h / 2, kText);
}

void spinner(const Ctx& cr, double cx, double cy, Rgb accent) {
  constexpr int dots = 8;
  for (int i = 0; i < dots; ++i) {
    // Dots start at the top (-π/2) and step clockwise by an eighth of a turn. Alpha rises from
    // 0.15 on dot 0 to 1.0 on dot 7, so the last dot drawn is the opaque head.
    const double a = kTau * i / dots - std::numbers::pi / 2;
    cr->arc(cx + 8.5 * std::cos(a), cy + 8.5 * std::sin(a), 2.2, 0, kTau);
    set_colour(cr, accent, 0.15 + 0.85 * i / (dots - 1));  // the tail fades behind the head
    cr->fill();
  }
}

// A ring running clockwise into a gap at the top, its head on the leading end.
void retry_arrow(const Ctx& cr, double cx, double cy, Rgb accent) {
  // The arc spans 1.54π, leaving a 0.46π gap centred at -0.55π, just left of the top.
  constexpr double r = 7.5, from = -0.32 * std::numbers::pi, to = 1.22 * std::numbers::pi;
  set_colour(cr, accent);
  cr->set_line_width(2.2);
  cr->arc(cx, cy, r, from, to);
  cr->stroke();
  // The head is a triangle at the arc's end: its tip lies 5.5 px ahead along the tangent, and its
  // base spans 9 px across the radius.
  const double px = cx + r * std::cos(to), py = cy + r * std::sin(to);
  const double tx = -std::sin(to), ty = std::cos(to);  // direction of travel
  const double nx = std::cos(to), ny = std::sin(to);   // outwards
  cr->move_to(px + 5.5 * tx, py + 5.5 * ty);
  cr->line_to(px + 4.5 * nx, py + 4.5 * ny);
  cr->line_to(px - 4.5 * nx, py - 4.5 * ny);
  cr->close_path();
  cr->fill();
}

// The mark beside a left-aligned column: the name, then a play hint.
void pause_cover(ImageSet& set, const PictureAccent& look) {
  auto cr = set.add(std::string("images/pause_picture") + look.suffix + ".png", 200, 80);
  card(cr, 200, 80);
  const TextStyle name{22, true, 0.5}, hint{12};
  const std::string hint_text = "点击继续播放";
  // The hint's width includes a 12-px lead for the triangle drawn before it, and the column takes
  // the wider of name and hint.
  const double hint_w = 12 + text_width(cr, hint_text, hint);
  const double column_w = std::max(text_width(cr, "Morvel", name), hint_w);
  // The 40-px mark, a 16-px gap and the column are centred together, so the column starts 56 px
  // after the mark's left edge.
  const double left = std::round((200 - 40 - 16 - column_w) / 2);
  const double column = left + 56;
  draw_mark(cr, left, 20, 40, look.mark_top, look.mark_bottom);
  // The name is left-aligned by centring it half its own width past the column's start.
  draw_text(cr, "Morvel", name, column + text_width(cr, "Morvel", name) / 2, 31, kText);
  // A triangle 7 px wide and 8 px tall, centred on y = 53, the same line as the hint text.
  cr->move_to(column + 1, 49);
  cr->line_to(column + 8, 53);
  cr->line_to(column + 1, 57);
  cr->close_path();
  set_colour(cr, look.accent);
  cr->fill();
  draw_text(cr, hint_text, hint, column + 12 + (hint_w - 12) / 2, 53, kMuted);
}

void close_mark(ImageSet& set, const std::string& name, Rgb disc, double disc_alpha,
                Rgb cross) {
  auto cr = set.add("images/" + name + ".png", 18, 18);
  // The disc has radius 8.5, a ring at radius 8 in the cross colour at 35% gives it an edge, and
  // the cross spans 6 to 12 on both axes.
  cr->arc(9, 9, 8.5, 0, kTau);
  set_colour(cr, disc, disc_alpha);
  cr->fill();
  cr->arc(9, 9, 8, 0, kTau);
  set_colour(cr, cross, 0.35);
  cr->set_line_width(1);
  cr->stroke();
  cr->set_line_width(1.6);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->move_to(6, 6);
  cr->line_to(12, 12);
  cr->move_to(12, 6);
  cr->line_to(6, 12);
  set_colour(cr, cross);
  cr->stroke();
}

// Compact mode's close: a bare cross with a dark halo, for any backdrop.
void compact_close(ImageSet& set) {
  auto cr = set.add("images/compact_close.png", 16, 16);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  // The same cross is stroked twice: a wide translucent black pass first, then the thin light pass
  // over it, which leaves the halo.
  for (auto [width, colour, alpha] : {std::tuple{3.6, kBlack, 0.55}, std::tuple{1.6, kText, 1.0}}) {
    cr->set_line_width(width);
    cr->move_to(4, 4);
    cr->line_to(12, 12);
    cr->move_to(12, 4);
    cr->line_to(4, 12);
    set_colour(cr, colour, alpha);
    cr->stroke();
  }
}

}  // namespace

void draw_wordmark(ImageSet& set, const Palette& p) {
  // The text is drawn twice: a translucent black copy 1 px lower first, as a shadow under the
  // glyph-coloured copy. The tile uses the orange colours whatever the palette.
  auto cr = set.add(skin_image_name(p.skin, 20), 90, 38);
  draw_mark(cr, 2, 7, 24, kMarkOrangeTop, kMarkOrangeBottom);
  draw_text(cr, "Morvel", {17, true, 0.3}, 58, 19, kBlack, 0.5);
  draw_text(cr, "Morvel", {17, true, 0.3}, 58, 18, p.glyph);
}

void draw_misc(ImageSet& set) {
  // The plain tiles and the 48-px icon are drawn once, outside the accent loop.
  draw_mark(set.add("images/a1.png", 32, 32), 0, 0, 32, kMarkOrangeTop, kMarkOrangeBottom);
  draw_mark(set.add("images/a2.png", 32, 32), 0, 0, 32, kMarkBlueTop, kMarkBlueBottom);
  draw_mark(set.add("images/icon.png", 48, 48), 0, 0, 48, kMarkOrangeTop, kMarkOrangeBottom);
  for (const PictureAccent& look : kPictureAccents) {
    captioned_card(set, "loading_picture", "正在加载...", look, spinner);
    captioned_card(set, "load_error", "加载失败，点击重试", look, retry_arrow);
    pause_cover(set, look);
  }
  // Two close buttons are drawn: a dark translucent disc with a white cross, and a nearly opaque
  // white disc with a dark cross.
  close_mark(set, "web_view_close", kBlack, 0.6, kWhite);
  close_mark(set, "tv_close", kWhite, 0.92, hex(0x333333));
  compact_close(set);
}

}  // namespace skingen
