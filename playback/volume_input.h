#pragma once
#include "window/window_parts.h"

namespace morvel {

// The volume slider: the track `volume_track`, the knob `volume_knob` (left edge K inside the
// track) and the filled part `volume_level` (width K). It acts only in the player
// view. Coordinates are pixels relative to the control; buttons as in
// mouse_buttons.h.
class VolumeInput {
public:
  explicit VolumeInput(WindowParts& parts);

  // A left press on the track or the filled part sets the volume there.
  void volume_track_press(int button, int x);
  void volume_level_press(int button, int x);
  // Dragging the knob (x relative to the knob).
  void volume_knob_drag(bool left_held, int x);
  // The arrow keys: the volume up or down by `delta`, as the player takes it.
  void step(int delta);

private:
  bool in_player_view() const;
  void unmute();
  void set_from_knob(int knob);
  void tell_volume();

  WindowParts& parts_;
};

}  // namespace morvel
