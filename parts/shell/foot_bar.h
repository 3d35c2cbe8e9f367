#pragma once
#include "parts/shell/status_strip.h"
#include "parts/shell/tooltip_box.h"
#include "parts/shell/window_model.h"

namespace morvel {

// What the parts that stop or leave an item may do to the controls under the
// video, which the seek bar, the clock and the skins lay out: put the play
// strip back to its start, take the tooltip box away. Nothing else of the
// window model is theirs.
class FootBar {
public:
  explicit FootBar(WindowModel& ui) : ui_(ui) {}

  void reset_play_strip() { morvel::reset_play_strip(ui_); }
  void hide_tip() { morvel::hide_tip(ui_); }

private:
  WindowModel& ui_;
};

}  // namespace morvel
