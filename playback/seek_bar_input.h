#pragma once
#include "window/window_parts.h"

namespace morvel {

// Dragging and clicking the seek bar. Mouse coordinates are pixels relative
// to the control the event belongs to; buttons as in mouse_buttons.h.
class SeekBarInput {
public:
  explicit SeekBarInput(WindowParts& parts);

  // The track: a left press moves the thumb there, the release seeks to it.
  void gunt_MouseDown(int button, int x);
  void gunt_MouseUp();
  // The thumb: dragged while the left button is held (x relative to the
  // thumb); the release seeks 2 s before it, unless it stands at the start.
  void gunt1_MouseMove(bool left_held, int x);
  void gunt1_MouseUp();
  // The played and the downloaded parts: like the track, but the release
  // seeks 2 s before the thumb.
  void gunt2_MouseDown(int button, int x);
  void gunt2_MouseUp();
  void huan_MouseDown(int button, int x);
  void huan_MouseUp();

private:
  bool loaded() const;
  void jump(int x);
  void seek(int seconds_early);

  WindowParts& parts_;
};

}  // namespace morvel
