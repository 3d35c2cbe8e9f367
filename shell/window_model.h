#pragma once
#include <array>
#include <string>

#include "shell/control.h"

namespace morvel {

inline constexpr int kPaneCount = 11;  // Web1..Web11

// Every control of the main window, by its name, and the window's own state.
// Geometry inside the window is in pixels; the window's size in twips.
struct WindowModel {
  // The window itself.
  std::string caption = "Morvel";  // its title, also the tray icon's tip
  int width_twips = 14850;
  int height_twips = 9830;
  int left_px = 0;
  int top_px = 0;
  bool maximized = false;
  bool minimized = false;
  bool shown = true;        // false while hidden to the tray
  bool topmost = false;
  int work_width = 0;       // desktop work area, pixels
  int work_height = 0;
  int screen_width = 0;
  int screen_height = 0;
  int inner_width() const { return width_twips / 15; }   // SW
  int inner_height() const { return height_twips / 15; } // SH

  // Shell state: selected tab and side tab, compact mode (0 normal,
  // 1 compact player, 2 compact TV), whether the first skin is applied, and
  // the skin (0 or 1) whose image strips the faces are cut from.
  int cur_tab = 8;
  int cur_side_tab = 12;
  int compact_kind = 0;
  bool laid_out = false;
  int skin = 0;

  // Title buttons, tabs, side tabs and splitters (index = the button's number).
  std::array<Control, 16> npc{};
  // Transport buttons.
  std::array<Control, 8> bo_but{};

  // Title area.
  Control Imi, ni_name, P1, bo_tip, jbi, ni_bo1;
  // Pages and their parts.
  Control zzp, zz, tv, ying;
  Control Pic1, wait, jia;                       // catalog
  Control L1, l2, Pic2, ggx, shan, qk;           // player page
  Control Pic3, Pic4, Pic5;                      // side pages
  Control tvleft, tvright, gtv;                  // TV page
  // Player block.
  Control qvod, Qvodx, QvodC, Lqvod, bo_ad, adp, bo_pad, ad_huan, next_s;
  Control bo_zt, zhun, times, bo_name;
  // The whole now-playing text; bo_name shows what fits the strip.
  std::string now_playing;
  Control gunt, gunt1, gunt2, huan;              // seek bar
  Control yin, bo_v, bo_y;                       // volume
  // Foot bar and its notice label.
  Control bo_foot, La0;
  // Pane rectangles inside their containers, Web1..Web11 at [1]..[11].
  std::array<Rect, kPaneCount + 1> web{};

  WindowModel();
};

}  // namespace morvel
