#include "playback/button_faces.h"

namespace morvel {

void show_play_button(WindowModel& ui) {
  ui.bo_but[0].tooltip = kPlayTip;
  ui.bo_but[0].face = kPlayFace;
}

void show_pause_button(WindowModel& ui) {
  ui.bo_but[0].tooltip = kPauseTip;
  ui.bo_but[0].face = kPauseFace;
}

bool pause_button_shown(const WindowModel& ui) { return ui.bo_but[0].tooltip == kPauseTip; }

}  // namespace morvel
