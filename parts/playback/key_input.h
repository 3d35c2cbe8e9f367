#pragma once
#include "parts/playback/volume_input.h"
#include "contracts/commands.h"
#include "contracts/keys.h"

namespace morvel {

class Player;
class Timer;
struct PlaybackState;
struct WindowModel;

// The window's keys in the player view (Space plays or pauses, Left and Right
// seek 10 s, Up and Down change the volume by 10) and the double-clicks on
// the video and on the window background.
class KeyInput {
public:
  struct Deps {
    Player& player;
    WindowModel& ui;
    PlaybackState& playback;
    Timer& monitor_timer;
    VolumeInput& volume;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit KeyInput(const Deps& deps);

  // True when the key was acted on (the view then keeps it from the controls).
  bool key_down(Key key);
  void video_double_click();   // full screen
  void window_double_click();    // maximize / restore, unless the press was not the left button
  // The seek bar and the clock show where the player is (after a seek).
  void show_player_position();

  // Jumps `seconds` from where the player is to a nearby keyframe (not
  // before the start, and a forward jump past the end lands 2 s before it)
  // and shows it on the bar: the arrow keys and the desktop's remote controls.
  void seek_by(int seconds);

private:
  Deps deps_;
};

}  // namespace morvel
