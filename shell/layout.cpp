/*
 * Lays out the main window's controls in pixels from its inner size and writes the web pane
 * rectangles. form_resize is the entry point. A compact window goes to layout_compact only.
 * Otherwise the window is raised to its minimum size, then the frame, the title band, the main
 * page, the TV page and the player are placed in that order. The order matters because each step
 * reads sizes the one before it set: the side panels read zz and tv, and qvod_resize reads Pic2.
 */
#include "shell/layout.h"

#include <algorithm>

#include "shell/label_size.h"
#include "shell/skin_faces.h"
#include "shell/status_strip.h"

namespace morvel {

namespace {

constexpr int kSidePanelWidth = 202;

// A maximized window keeps its size. Otherwise width and height only ever grow, up to the given
// twip minimums.
void raise_to(WindowModel& ui, int min_width, int min_height) {
  if (ui.maximized) return;
  ui.width_twips = std::max(ui.width_twips, min_width);
  ui.height_twips = std::max(ui.height_twips, min_height);
}

// A page with a view on the left and a 202-px panel on the right, split by a
// 3-px button whose tooltip says whether the panel is shown.
void place_side_panel(const Control& page, Control& panel, Control& view, Control& splitter) {
  splitter.rect.width = 3;
  splitter.rect.height = 40;
  panel.move(page.rect.width - kSidePanelWidth, 0, kSidePanelWidth, page.sh());
  // The splitter's tooltip holds the shown state. For a page 800 wide, shown puts the splitter at
  // 598 with the view 598 wide and face column 0. Hidden puts it at 796 with the view the full 800
  // and face column 3.
  if (splitter.tooltip == kPanelShown) {
    splitter.rect.left = page.rect.width - kSidePanelWidth;
    view.move(0, 0, splitter.rect.left, panel.sh());
    splitter.face = {kStripSplitter, 0, 0};
  } else {
    splitter.rect.left = page.rect.width - 4;
    view.move(0, 0, page.rect.width, panel.sh());
    splitter.face = {kStripSplitter, 3, 0};
  }
  // Centres the 40-px splitter with 3 px taken off the page height first: a page 443 high puts it
  // at top 200.
  splitter.move(splitter.rect.left, (page.rect.height - 43) / 2, 3, 40);
}

}  // namespace

// Starts 2 px left of and above the container's own origin and is 4 px larger than its sw() and
// sh(). A pane placed in it therefore spills over every edge by 2 px.
Rect overhang(const Control& container) {
  return {-2, -2, container.sw() + 4, container.sh() + 4};
}

void form_resize(WindowModel& ui, int volume) {
  // A minimized window is not laid out at all; its layout runs again on the next resize.
  if (ui.minimized) return;
  if (ui.compact_kind != 0) {
    layout_compact(ui, volume);
    return;
  }
  raise_to(ui, kMinWidthTwips, kMinHeightTwips);
  paint_frame(ui);
  layout_top(ui);
  layout_main_page(ui);
  layout_tv_page(ui);
  ui.Imi.move(12, 3);
  ui.ni_name.move(50, 13);
  qvod_resize(ui, volume);
}

void paint_frame(WindowModel& ui) {
  ui.bo_foot.move(2, ui.inner_height() - 46, ui.inner_width() - 4, 43);
  ui.bo_foot.face = {kStripFootBack, 0, 0, true};
}

void layout_top(WindowModel& ui) {
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  auto& b = ui.npc;
  // The title buttons chain leftwards in 24-px steps, with a 4-px extra gap before b[5]. For sw
  // 800 this gives lefts 768, 744, 720, 692, 668 and 644.
  b[2].move(sw - 32, 4, 24, 24);
  b[1].move(b[2].rect.left - 24, 4, 24, 24);
  b[0].move(b[1].rect.left - 24, 4, 24, 24);
  b[5].move(b[0].rect.left - 28, 4, 24, 24);
  b[3].move(b[5].rect.left - 24, 4, 24, 24);
  b[4].move(b[3].rect.left - 24, 4, 24, 24);
  // The four tabs sit side by side from x 200, each 100 wide: 200, 300, 400 and 500.
  b[8].move(200, 0, 100, 37);
  b[9].move(b[8].rect.left + 100, 0, 100, 37);
  b[13].move(b[9].rect.left + 100, 0, 100, 37);
  b[14].move(b[13].rect.left + 100, 0, 100, 37);

  // The four pages share one rectangle below the title band, so showing one page is only a matter
  // of visibility.
  ui.zz.move(2, 39, sw - 4, sh - 85);
  ui.zzp.move(2, 39, ui.zz.sw(), ui.zz.sh());
  ui.tv.move(2, 39, ui.zz.sw(), ui.zz.sh());
  ui.ying.move(2, 39, ui.zzp.sw(), ui.zzp.sh());

  ui.Pic1.move(0, 0, ui.zzp.sw(), ui.zzp.sh());
  ui.wait.move(0, 0, ui.Pic1.sw(), ui.Pic1.sh());
  // Centred in wait by jia's current size and lifted 20 px.
  ui.jia.move((ui.wait.rect.width - ui.jia.rect.width) / 2,
              (ui.zzp.rect.height - ui.jia.rect.height) / 2 - 20);
  ui.web[1] = overhang(ui.Pic1);
  ui.web[9] = overhang(ui.ying);
}

void layout_main_page(WindowModel& ui) {
  place_side_panel(ui.zz, ui.l2, ui.L1, ui.npc[6]);
  // A 28-px header row with three 60-px side tab buttons at x 8, 71 and 134.
  ui.npc[10].move(0, 0, kSidePanelWidth, 28);
  ui.npc[11].move(8, 4, 60, 21);
  ui.npc[12].move(71, 4, 60, 21);
  ui.npc[7].move(134, 4, 60, 21);
  ui.Pic2.move(0, 0, ui.L1.sw(), ui.L1.sh());
  ui.ggx.move(ui.Pic2.sw() - ui.ggx.sw(), 0);
  ui.shan.move(0, ui.l2.sh() - 20, ui.l2.sw(), 20);
  ui.qk.move(ui.shan.sw() - 80, 6);
  const Control& header = ui.npc[10];
  // Pic3 fills l2 between the header and the 20-px shan bar. For l2 500 high it gets top 28 and
  // height 452. Pic4 and Pic5 take the same rectangle.
  ui.Pic3.move(0, header.rect.top + header.rect.height, ui.l2.rect.width,
               ui.l2.rect.height - header.rect.height - ui.shan.sh());
  ui.Pic4.move(0, ui.Pic3.rect.top, ui.l2.rect.width, ui.Pic3.rect.height);
  ui.Pic5.rect = ui.Pic4.rect;
  ui.web[2] = overhang(ui.Pic2);
  ui.web[3] = overhang(ui.Pic3);
  ui.web[4] = overhang(ui.Pic5);
  ui.web[5] = overhang(ui.Pic5);
}

void layout_tv_page(WindowModel& ui) {
  place_side_panel(ui.tv, ui.tvright, ui.tvleft, ui.npc[15]);
  ui.gtv.move(ui.tvleft.sw() - ui.gtv.sw(), 0);
  ui.web[11] = overhang(ui.tvright);
  ui.web[10] = overhang(ui.tvleft);
}

// Stacks the player from the bottom up: gunt keeps its height at the foot, bo_zt sits on top of
// it, and Qvodx fills what is left above. The video, its cover and the ad layer all share Qvodx's
// size.
void qvod_resize(WindowModel& ui, int volume) {
  if (ui.minimized) return;
  Control& qvod = ui.qvod;
  qvod.move(0, 0, ui.Pic2.sw(), ui.Pic2.sh());
  ui.gunt.move(0, qvod.sh() - ui.gunt.rect.height, qvod.rect.width, ui.gunt.rect.height);
  ui.bo_zt.move(0, ui.gunt.rect.top - ui.bo_zt.rect.height, qvod.rect.width, ui.bo_zt.rect.height);
  ui.Qvodx.move(0, 0, qvod.rect.width, ui.bo_zt.rect.top);
  ui.QvodC.rect = ui.Lqvod.rect = {0, 0, ui.Qvodx.rect.width, ui.Qvodx.rect.height};
  ui.bo_ad.rect = ui.QvodC.rect;

  const Rect ad = ui.bo_ad.rect;
  // The ad picture is centred with 30 px kept free beneath it for the pad that follows.
  ui.adp.move((ad.width - ui.adp.rect.width) / 2, (ad.height - ui.adp.rect.height - 30) / 2);
  ui.bo_pad.move((ad.width - ui.bo_pad.rect.width) / 2, ui.adp.rect.top + ui.adp.sh() + 30, 468, 60);
  ui.web[8] = overhang(ui.bo_pad);
  ui.ad_huan.move((ad.width - 450) / 2, (ad.height - 260) / 2, 450, 260);
  ui.web[7] = overhang(ui.ad_huan);
  ui.next_s.move(ui.adp.rect.left, ui.adp.rect.top + ui.adp.rect.height + 10);

  if (ui.compact_kind != 0) {
    autosize(ui.zhun);
    ui.zhun.move(13, 3);
  }
  // fit_now_playing centres bo_name by bo_zt's width, so it has to run after bo_zt is placed
  // above.
  ui.times.move(qvod.rect.width - ui.times.rect.width - 13, 3);
  fit_now_playing(ui);
  ui.bo_name.rect.top = 3;
  ui.huan.move(0, 0);

  auto& b = ui.bo_but;
  // The left-hand transport buttons chain from x 20: 85, 114, 143 and 173, with the volume bar yin
  // at 199.
  b[0].move(20, 0, 58, 43);
  b[1].move(b[0].rect.left + 65, 11, 25, 25);
  b[5].move(b[1].rect.left + 29, 11, 25, 25);
  b[7].move(b[5].rect.left + 29, 11, 25, 25);
  b[2].move(b[7].rect.left + 30, 11, 25, 25);
  ui.yin.move(b[2].rect.left + 26, 11, 80, 24);
  // Measured from the window's edge, not the foot bar's.
  b[6].move(ui.inner_width() - 47, 11, 25, 25);
  b[3].move(b[6].rect.left - 26, 11, 25, 25);
  b[4].move(b[3].rect.left - 26, 11, 25, 25);
  ui.La0.move(470, 18);

  // Example: yin 80 wide, a knob 10 wide and volume 50 put the knob at 35, and the filled bar bo_y
  // ends there. Volumes outside 0..100 are clamped first.
  const int level = std::clamp(volume, 0, 100);
  ui.bo_v.move((ui.yin.rect.width - ui.bo_v.rect.width) * level / 100, 6);
  ui.bo_y.move(0, 11, ui.bo_v.rect.left, 2);
}

// compact_kind 1 lays out the player and 2 the TV page. Any other value only places the close
// glyph jbi. Compact content starts at y 20 instead of 39.
void layout_compact(WindowModel& ui, int volume) {
  raise_to(ui, kCompactMinWidthTwips, kCompactMinHeightTwips);
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  ui.jbi.move(sw - ui.jbi.rect.width - 10, 2);
  if (ui.compact_kind == 1) {
    // With nothing playing, ni_name keeps its previous caption and size.
    if (!ui.now_playing.empty()) {
      ui.ni_name.caption = ui.now_playing;
      autosize(ui.ni_name);
    }
    ui.ni_bo1.caption = ui.ni_name.caption;
    const int room = ui.jbi.rect.left - 50;
    if (room < ui.ni_name.rect.width) {
      // Wraps within the room left of the close glyph.
      ui.ni_bo1.rect.width = room;
      // Rounds up to whole lines: room 250 and a caption 600 px wide give 3 lines, 36 px high. An
      // empty caption still gets one line.
      const int lines = (text_width(ui.ni_bo1.caption) + room - 1) / room;
      ui.ni_bo1.rect.height = std::max(1, lines) * kLabelHeight;
    } else {
      autosize(ui.ni_bo1);
    }
    ui.ni_bo1.move(13, 5);
    ui.zz.move(2, 20, sw - 4, sh - 23);
    ui.L1.move(0, 0, ui.zz.sw(), ui.zz.sh());
    ui.Pic2.move(0, 0, ui.L1.sw(), ui.L1.sh());
    ui.web[2] = overhang(ui.Pic2);
    qvod_resize(ui, volume);
  } else if (ui.compact_kind == 2) {
    ui.tv.move(2, 20, sw - 4, sh - 23);
    ui.tvleft.move(0, 0, ui.tv.sw(), ui.tv.sh());
    ui.web[10] = overhang(ui.tvleft);
  }
}

}  // namespace morvel
