#pragma once

namespace morvel {

// A mouse event on a control, in the control's own pixels.
struct MouseEvent {
  enum Type { Press, DoublePress, Release, Move, Enter, Leave } type = Move;
  int button = 0;        // 1 left, 2 middle, 3 right (the button held for Move)
  int x = 0;
  int y = 0;
  double root_x = 0;     // screen position, for drags
  double root_y = 0;
  unsigned time = 0;
};

}  // namespace morvel
