#pragma once
#include <memory>
#include <string>

#include "ports/timer.h"
#include "parts/services/floating_window.h"

namespace morvel {

// The recommendation window shown at quit: one server page, a close
// picture after a second, and it closes itself after 20 seconds.
class RecommendationWindow {
public:
  RecommendationWindow(std::unique_ptr<FloatingWindow> window, TimerFactory& timers);

  // Shows the page and starts both timers.
  void open(const std::string& server);
  // Returns when the window has closed.
  void wait();
  void close_picture_due();   // the close picture appears
  void time_up();   // time is up
  void close();

  bool closed() const { return closed_; }

private:
  std::unique_ptr<FloatingWindow> window_;
  std::unique_ptr<Timer> close_picture_timer_;
  std::unique_ptr<Timer> lifetime_timer_;
  bool closed_ = false;
};

}  // namespace morvel
