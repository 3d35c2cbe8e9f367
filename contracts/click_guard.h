#pragma once

namespace morvel {

// The window's buttons act on a left click only: a press of another button
// arms the guard, and the click that follows is swallowed. Shared by the
// transport buttons, the window's own buttons and the frame, so it has one
// owner and changes only through what happens to it.
class ClickGuard {
public:
  // A mouse button went down (1 is the left one).
  void pressed(int button) { armed_ = button != 1; }
  // A click arrives: true when it is to be swallowed (the guard is spent).
  bool swallow() {
    const bool was = armed_;
    armed_ = false;
    return was;
  }
  // What follows is no click of the user's (a quit's stop, a new window).
  void disarm() { armed_ = false; }
  bool armed() const { return armed_; }

private:
  bool armed_ = false;
};

}  // namespace morvel
