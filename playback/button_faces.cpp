/*
 * Sets the play/pause button's tooltip and face together. pause_button_shown reads the state back
 * by comparing the tooltip with kPauseTip, so it never looks at the face.
 */
#include "playback/button_faces.h"

namespace morvel {

void show_play_button(WindowModel& ui) {
  ui.transport_buttons[kPlayPause].tooltip = kPlayTip;
  ui.transport_buttons[kPlayPause].face = kPlayFace;
}

void show_pause_button(WindowModel& ui) {
  ui.transport_buttons[kPlayPause].tooltip = kPauseTip;
  ui.transport_buttons[kPlayPause].face = kPauseFace;
}

bool pause_button_shown(const WindowModel& ui) { return ui.transport_buttons[kPlayPause].tooltip == kPauseTip; }

}  // namespace morvel
