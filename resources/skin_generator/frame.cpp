#include "families.h"

namespace skingen {

namespace {

constexpr int kW = 80, kH = 108;
constexpr int kBandEnd = 55;      // top band: rows 0..54
constexpr int kGradientEnd = 30;  // compact title: rows 0..29, a whole gradient
constexpr int kBottomBand = 63;   // bottom band: rows 63..107
constexpr int kBorder = 4;        // outline, rim, two rows of band colour

// The frame, laid out so that every cut the program makes reads well: the
// title gradient ends within the compact band, the side borders are the same
// on every row from 30 down to the bottom border (compact mode stretches rows
// 50..82), and the inside of the side strips is the content colour.
void window_frame(ImageSet& set, const Palette& p) {
  auto cr = set.add(skin_image_name(p.skin, 0), kW, kH);
  cr->push_group();
  fill_rect(cr, 0, 0, kW, kH, p.title_bottom);
  fill_gradient(cr, 0, 0, kW, kGradientEnd, p.title_top, p.title_bottom);

  // Inside: content between the side borders, then the foot area.
  const int inner_w = kW - 2 * kBorder;
  const int bottom_border = kH - kBorder;
  fill_rect(cr, kBorder, kBandEnd, inner_w, kBottomBand - kBandEnd, p.shade);
  fill_rect(cr, kBorder + 1, kBandEnd, inner_w - 2, kBottomBand - kBandEnd, p.content);
  fill_rect(cr, kBorder, kBottomBand, inner_w, bottom_border - kBottomBand, p.shade);
  fill_gradient(cr, kBorder + 1, kBottomBand + 1, inner_w - 2,
                bottom_border - kBottomBand - 2, p.foot_top, p.foot_bottom);
  fill_rect(cr, kBorder + 1, kBottomBand + 1, inner_w - 2, 1, p.highlight, 0.35);
  auto frame = cr->pop_group();

  // Rounded outer corners; a rim of light just inside the outline.
  constexpr double r = 5;
  rounded_rect(cr, 0, 0, kW, kH, r);
  cr->set_source(frame);
  cr->fill();
  cr->set_line_width(1);
  rounded_rect(cr, 1.5, 1.5, kW - 3, kH - 3, r - 1.5);
  set_colour(cr, p.highlight, 0.45);
  cr->stroke();
  fill_rect(cr, 3, 1, kW - 6, 1, p.highlight);  // the title's lit top edge
  rounded_rect(cr, 0.5, 0.5, kW - 1, kH - 1, r - 0.5);
  set_colour(cr, p.outline);
  cr->stroke();
}

void panel_header(ImageSet& set, const Palette& p) {
  constexpr int h = 28;
  auto cr = set.add(skin_image_name(p.skin, 10), 2, h);
  fill_gradient(cr, 0, 0, 2, h, mix(p.foot_top, p.highlight, 0.15), p.foot_bottom);
  fill_rect(cr, 0, 0, 2, 1, p.highlight, 0.5);
  fill_rect(cr, 0, h - 1, 2, 1, p.shade);
}

// Two 3-px handles: an arrow pointing right (panel open: click to close) and
// one pointing left. Drawn pixel by pixel: at 3 px nothing else stays sharp.
void splitter(ImageSet& set, const Palette& p) {
  constexpr int h = 40, mid = h / 2;
  auto cr = set.add(skin_image_name(p.skin, 11), 6, h);
  for (int column = 0; column < 2; ++column) {
    const int x0 = column * 3;
    fill_rect(cr, x0, 1, 3, h - 2, p.hover_fill);
    fill_rect(cr, x0 + 1, 0, 1, h, p.hover_fill);
    fill_rect(cr, x0, 1, 3, 1, p.highlight, 0.5);
    for (int i = 0; i < 3; ++i) {
      const int x = column == 0 ? x0 + i : x0 + 2 - i;  // tallest row at the base
      const int half = 3 - i;
      fill_rect(cr, x, mid - half, 1, 2 * half, p.glyph);
    }
  }
}

}  // namespace

void draw_frame(ImageSet& set, const Palette& p) {
  window_frame(set, p);
  panel_header(set, p);
  splitter(set, p);
}

}  // namespace skingen
