#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ports/fetcher.h"
#include "ports/timer.h"
#include "parts/services/floating_window.h"

namespace morvel {

// The popup window: after a delay it shows the server's popup pages
// one after another in the screen's bottom-right corner, each for some
// minutes and sized to its content, then closes or starts over.
class PopupWindow {
public:
  PopupWindow(std::unique_ptr<FloatingWindow> window, TimerFactory& timers);

  // The window loads hidden and reads the popup file; it appears only when a
  // page is ready.
  void load(Fetcher& inet, const std::string& server);
  void first_page_tick();   // every second until the first page
  void next_page_tick();   // every minute while pages show
  // Unloads the window: hidden for good, nothing more happens.
  void close();

  bool closed() const { return closed_; }

private:
  // Asks for the popup file; the plan is taken when it comes.
  void tan_x(Fetcher& inet, const std::string& server);
  void take_plan(const std::string& text);
  void show_page(int index);
  void document_complete();
  void fit_to_content(int width, int height);

  std::unique_ptr<FloatingWindow> window_;
  FetchSlot plan_fetch_;   // lib/tan.txt
  std::unique_ptr<Timer> first_page_timer_;
  std::unique_ptr<Timer> next_page_timer_;
  std::vector<std::string> pop_urls_;
  int pop_delay_ = 0;
  int pop_minutes_ = 0;
  bool pop_repeat_ = false;
  int pop_ticks_ = 0;
  int pop_index_ = 0;
  bool pop_active_ = false;
  bool closed_ = false;
};

}  // namespace morvel
