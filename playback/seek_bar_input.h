#pragma once

namespace morvel {

class Player;
struct WindowModel;

// Dragging and clicking the seek bar. Mouse coordinates are pixels relative
// to the control the event belongs to; buttons as in mouse_buttons.h.
class SeekBarInput {
public:
  SeekBarInput(Player& player, WindowModel& ui);

  // The track: a left press moves the thumb there, the release seeks to it.
  void track_press(int button, int x);
  void track_release();
  // The thumb: dragged while the left button is held (x relative to the
  // thumb); the release seeks 2 s before it, unless it stands at the start.
  void thumb_drag(bool left_held, int x);
  void thumb_release();
  // The played and the downloaded parts: like the track, but the release
  // seeks 2 s before the thumb.
  void played_press(int button, int x);
  void played_release();
  void downloaded_press(int button, int x);
  void downloaded_release();

private:
  bool loaded() const;
  void jump(int x);
  void seek(int seconds_early);

  Player& player_;
  WindowModel& ui_;
};

}  // namespace morvel
