/*
 * Places the foot bar, seek track and status strip over a full-screen video, stacked upward from
 * the screen's bottom. It also tests whether a point lies over any of them.
 */
#include "parts/shell/full_screen_bars.h"

#include "parts/shell/window_model.h"

namespace morvel {

namespace {

bool inside(const Rect& r, int x, int y) {
  // The right and bottom edges are exclusive.
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Centred across the screen with its bottom at `bottom`: a width of 600 on a 1920-px screen gives
// left 660.
Rect centred(const Control& bar, int screen_width, int bottom) {
  return {(screen_width - bar.rect.width) / 2, bottom - bar.rect.height, bar.rect.width,
          bar.rect.height};
}

}  // namespace

bool FullScreenBars::contains(int x, int y) const {
  return inside(foot_bar, x, y) || inside(seek_track, x, y) || inside(status_strip, x, y);
}

FullScreenBars full_screen_bars(const WindowModel& ui, int screen_width, int screen_height) {
  FullScreenBars bars;
  bars.foot_bar = centred(ui.foot_bar, screen_width, screen_height);
  bars.seek_track = centred(ui.seek_track, screen_width, bars.foot_bar.top);
  bars.status_strip = centred(ui.status_strip, screen_width, bars.seek_track.top);
  return bars;
}

}  // namespace morvel
