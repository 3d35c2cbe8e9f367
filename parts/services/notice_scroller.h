#pragma once
#include <vector>

#include "ports/shell_launcher.h"
#include "ports/timer.h"
#include "parts/services/notice_file.h"
#include "parts/shell/window_model.h"

namespace morvel {

// The foot bar's scrolling notices: each slides up into place, stays about
// five seconds and gives way to the next. Only the current notice is ever on
// screen, so the one label La0 shows it; the notices' texts, links and the
// current one's place are kept here.
class NoticeScroller {
public:
  // The scroller's timer ticks every 50 ms while it runs.
  NoticeScroller(WindowModel& ui, ShellLauncher& shell, Timer& scroll_timer);

  // Puts the notices below their resting line and starts the scroller.
  void load(std::vector<Notice> notices);
  void scroll_tick();
  // The pointer on the notice: it stays while the pointer rests there.
  void hover_notice();
  void click_notice();
  // The pointer moved over the foot bar elsewhere.
  void hover_reset();

  int notice_cur() const { return notice_cur_; }
  // 0 no pointer on the notice; 1 the pointer holds it; 2 it was just clicked.
  int notice_hover() const { return notice_hover_; }

private:
  void show_current();
  int notice_last() const { return static_cast<int>(notices_.size()) - 1; }

  WindowModel& ui_;
  ShellLauncher& shell_;
  Timer& scroll_timer_;
  std::vector<Notice> notices_;
  int notice_cur_ = 0;
  int notice_ticks_ = 0;
  int notice_top_ = 0;
  int notice_hold_ = 5000;   // ms per notice
  int notice_hover_ = 0;
  int design_width_ = 0;
  int top_ = 0;              // the current notice's top
};

}  // namespace morvel
