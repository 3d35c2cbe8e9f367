#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "families.h"
#include "mark.h"
#include "text.h"

namespace skingen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr Rgb kPanel = hex(0x262626);
constexpr Rgb kPanelEdge = hex(0x3d3d3d);
constexpr Rgb kText = hex(0xe6e6e6);
constexpr Rgb kMuted = hex(0x9a9a9a);
constexpr Rgb kOrange = hex(0xff8000);

// A dark rounded card: the shared pictures sit on pages of either skin.
void card(const Ctx& cr, double w, double h) {
  rounded_rect(cr, 0, 0, w, h, 6);
  set_colour(cr, kPanel, 0.94);
  cr->fill();
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 5.5);
  set_colour(cr, kPanelEdge);
  cr->set_line_width(1);
  cr->stroke();
}

void loading(ImageSet& set) {
  auto cr = set.add("images/jia.png", 180, 50);
  card(cr, 180, 50);
  constexpr int dots = 8;
  for (int i = 0; i < dots; ++i) {
    const double a = kTau * i / dots - std::numbers::pi / 2;
    cr->arc(34 + 9 * std::cos(a), 25 + 9 * std::sin(a), 2.2, 0, kTau);
    set_colour(cr, kOrange, 0.15 + 0.85 * i / (dots - 1));  // the tail fades behind the head
    cr->fill();
  }
  draw_text(cr, "正在加载...", {14}, 106, 25, kText);
}

void load_error(ImageSet& set) {
  auto cr = set.add("images/load_error.png", 180, 50);
  card(cr, 180, 50);
  // A retry arrow: three quarters of a ring with a head.
  cr->set_line_width(2.2);
  cr->arc(28, 25, 8, -0.25 * std::numbers::pi, 1.35 * std::numbers::pi);
  set_colour(cr, kOrange);
  cr->stroke();
  cr->move_to(38.5, 16.5);
  cr->line_to(38.5, 24);
  cr->line_to(31, 24);
  cr->close_path();
  cr->fill();
  draw_text(cr, "加载失败，点击重试", {13}, 108, 25, kText);
}

void pause_cover(ImageSet& set) {
  auto cr = set.add("images/adp.png", 200, 80);
  card(cr, 200, 80);
  draw_mark(cr, 16, 20, 40, kMarkOrangeTop, kMarkOrangeBottom);
  draw_text(cr, "Morvel", {22, true, 0.5}, 117, 31, kText);
  // The hint: a small play arrow, then its words.
  cr->move_to(77, 49);
  cr->line_to(84, 53);
  cr->line_to(77, 57);
  cr->close_path();
  set_colour(cr, kOrange);
  cr->fill();
  draw_text(cr, "点击继续播放", {12}, 125, 53, kMuted);
}

void close_mark(ImageSet& set, const std::string& name, Rgb disc, double disc_alpha,
                Rgb cross) {
  auto cr = set.add("images/" + name + ".png", 18, 18);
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
  auto cr = set.add("images/jbi.png", 16, 16);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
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
  auto cr = set.add(skin_image_name(p.skin, 20), 90, 38);
  draw_mark(cr, 2, 7, 24, kMarkOrangeTop, kMarkOrangeBottom);
  draw_text(cr, "Morvel", {17, true, 0.3}, 58, 19, kBlack, 0.5);
  draw_text(cr, "Morvel", {17, true, 0.3}, 58, 18, p.glyph);
}

void draw_misc(ImageSet& set) {
  draw_mark(set.add("images/a1.png", 32, 32), 0, 0, 32, kMarkOrangeTop, kMarkOrangeBottom);
  draw_mark(set.add("images/a2.png", 32, 32), 0, 0, 32, kMarkBlueTop, kMarkBlueBottom);
  draw_mark(set.add("images/icon.png", 48, 48), 0, 0, 48, kMarkOrangeTop, kMarkOrangeBottom);
  loading(set);
  load_error(set);
  pause_cover(set);
  close_mark(set, "ggx", kBlack, 0.6, kWhite);
  close_mark(set, "gtv", kWhite, 0.92, hex(0x333333));
  compact_close(set);
}

}  // namespace skingen
