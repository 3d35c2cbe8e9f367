#pragma once
#include "contracts/commands.h"

namespace morvel {

class Player;
class StatusText;
struct PlaybackState;
struct WindowModel;

// The volume slider: the track `volume_track`, the knob `volume_knob` (left edge K inside the
// track) and the filled part `volume_level` (width K). It acts only in the player
// view. Coordinates are pixels relative to the control; buttons as in
// mouse_buttons.h.
class VolumeInput {
public:
  // `ui` holds the slider it lays out; `status` says the volume.
  VolumeInput(Player& player, WindowModel& ui, StatusText& status, const PlaybackState& playback,
              TransportCommands& transport);

  // A left press on the track or the filled part sets the volume there.
  void volume_track_press(int button, int x);
  void volume_level_press(int button, int x);
  // Dragging the knob (x relative to the knob).
  void volume_knob_drag(bool left_held, int x);
  // The arrow keys: the volume up or down by `delta`, as the player takes it.
  void step(int delta);
  // The mouse wheel over the slider or the video: kWheelStep per notch (up
  // positive), in the player view.
  static constexpr int kWheelStep = 5;
  void wheel(int notches);

private:
  bool in_player_view() const;
  void unmute();
  void set_from_knob(int knob);
  void tell_volume();

  Player& player_;
  WindowModel& ui_;
  StatusText& status_;
  const PlaybackState& playback_;
  TransportCommands& transport_;
};

}  // namespace morvel
