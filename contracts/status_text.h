#pragma once
#include <string>
#include <utility>

#include "contracts/display_text.h"

namespace morvel {

// What the status line (left in the status strip) says now. The parts that
// report through it (transport, monitor, episodes, volume, the catalog's
// lookups) change it with say(); the shell shows it in the sync
// (parts/shell/screen_view.h). It is display text: nothing reads it back.
class StatusText {
public:
  void say(std::string text) { said_ = std::move(text); }
  // A notice that stands over what the others say until it is released: a
  // catalog lookup's, while the lookup waits (the monitor's ticks go on
  // saying what they say underneath). Released, it stays said until the next
  // say().
  void hold(std::string text) {
    held_ = std::move(text);
    holding_ = true;
  }
  void release() {
    if (holding_) said_ = held_;
    holding_ = false;
  }
  bool holding() const { return holding_; }
  const DisplayText& shown() const { return holding_ ? held_ : said_; }

private:
  DisplayText said_ = "准备就绪";
  DisplayText held_;
  bool holding_ = false;
};

}  // namespace morvel
