#pragma once

namespace morvel {

// A mouse event on a control, in the control's own pixels.
struct MouseEvent {
  enum Type { Press, DoublePress, Release, Move, Enter, Leave, Wheel } type = Move;
  // 1 left, 2 middle, 3 right (the button held for Move); for Wheel the
  // notches turned, 1 up (away from the user), -1 down.
  int button = 0;
  int x = 0;
  int y = 0;
  double root_x = 0;     // screen position, for drags
  double root_y = 0;
  unsigned time = 0;
};

}  // namespace morvel
