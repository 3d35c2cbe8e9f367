#pragma once

namespace morvel {

class Player;
struct PlaybackState;
struct WindowModel;

// Dragging and clicking the seek bar. Mouse coordinates are pixels relative
// to the control the event belongs to; buttons as in mouse_buttons.h.
class SeekBarInput {
public:
  SeekBarInput(Player& player, WindowModel& ui, PlaybackState& playback);

  // The track: a left press moves the thumb there, the release seeks to it.
  void track_press(int button, int x);
  void track_release();
  // The thumb: taken by a left press, it follows the pointer (screen x) while
  // the button is held, and the status ticks leave it alone meanwhile
  // (PlaybackState::thumb_held); the release seeks exactly where it stands.
  void thumb_press(int button, double root_x);
  void thumb_drag(bool left_held, double root_x);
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
  PlaybackState& playback_;
  int grab_left_ = 0;      // the thumb's left edge when it was taken
  double grab_x_ = 0;      // the pointer's screen x then
};

}  // namespace morvel
