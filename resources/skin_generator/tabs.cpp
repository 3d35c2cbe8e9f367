#include <string>
#include <utility>
#include <vector>

#include "families.h"
#include "lettering.h"

namespace skingen {

namespace {

struct TabShape {
  int w, h;
  int top;          // rows above the tab body, left to the band behind it
  int inset;        // columns left free at each side of the body
  int stripe;       // height of the accent stripe on a selected tab
  TextStyle text;
};

// A selected tab is a raised body that melts into the content colour below,
// with an accent stripe on top; a tab at rest is just its caption.
void tab(const Ctx& cr, const TabShape& s, const std::string& caption, bool selected,
         const Palette& p) {
  const double body_h = s.h - s.top;
  const double cy = s.top + body_h / 2 + 1;
  if (selected) {
    const double x = s.inset, w = s.w - 2 * s.inset;
    rounded_top_rect(cr, x, s.top, w, body_h, 3);
    set_colour(cr, p.shade);
    cr->fill();
    // Glassy: a bright upper half over a body that fades into the content.
    auto g = Cairo::LinearGradient::create(0, s.top, 0, s.h);
    for (auto [at, lift] : {std::pair{0.0, 0.55}, {0.48, 0.35}, {0.52, 0.22}, {1.0, 0.0}}) {
      const Rgb c = mix(p.content, p.highlight, lift);
      g->add_color_stop_rgb(at, c.r, c.g, c.b);
    }
    rounded_top_rect(cr, x + 1, s.top + 1, w - 2, body_h - 1, 2);
    cr->set_source(g);
    cr->fill();
    fill_rect(cr, x + 2, s.top + 1, w - 4, s.stripe, p.accent);
    fill_rect(cr, x + 2, s.top + 1 + s.stripe, w - 4, 1, p.accent, 0.25);
    draw_text(cr, caption, s.text, s.w / 2.0, cy + 1, kBlack, 0.45);
    draw_text(cr, caption, s.text, s.w / 2.0, cy, p.tab_text_on);
  } else {
    draw_text(cr, caption, s.text, s.w / 2.0, cy + 1, kBlack, 0.35);
    draw_text(cr, caption, s.text, s.w / 2.0, cy, p.tab_text);
  }
}

void tab_row(const Ctx& cr, const TabShape& s, const std::vector<std::string>& captions,
             int y, bool selected, const Palette& p) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    in_cell(cr, static_cast<double>(i) * s.w, y, s.w, s.h,
            [&] { tab(cr, s, captions[i], selected, p); });
  }
}

}  // namespace

void draw_tabs(ImageSet& set, const Palette& p) {
  const std::vector<std::string> main_tabs{"播放器", "影视库", "电视直播", "精彩推荐"};
  const TabShape main_shape{100, 37, 7, 4, 2, {15, true, 1}};
  for (bool selected : {true, false}) {
    auto cr = set.add(skin_image_name(p.skin, selected ? 7 : 8), 400, 37);
    tab_row(cr, main_shape, main_tabs, 0, selected, p);
  }

  const std::vector<std::string> side_tabs{"剧集", "网络任务", "本地列表"};
  const TabShape side_shape{60, 21, 2, 1, 1, {12, false, 0}};
  auto cr = set.add(skin_image_name(p.skin, 9), 180, 42);
  tab_row(cr, side_shape, side_tabs, 0, true, p);
  tab_row(cr, side_shape, side_tabs, 21, false, p);
}

}  // namespace skingen
