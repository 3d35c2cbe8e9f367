#pragma once
#include "parts/shell/control.h"

namespace morvel {

struct WindowModel;

// While the video fills the screen, moving the pointer brings the transport
// bar and the status back over the video; they go again after the pointer
// rests this long (not while it is over them).
inline constexpr int kFullScreenBarsRestMs = 3000;

// Where the bars float over the full-screen video: the foot bar along the
// bottom, the seek track and the status strip on top of it, each centred
// with the width it has in the window (their parts keep their places).
struct FullScreenBars {
  Rect foot_bar;
  Rect seek_track;
  Rect status_strip;
  // Whether a point of the screen is over one of them.
  bool contains(int x, int y) const;
};
FullScreenBars full_screen_bars(const WindowModel& ui, int screen_width, int screen_height);

}  // namespace morvel
