/*
 * Runs the popup's schedule. load() sets up a hidden measuring pane and fetches the plan, and
 * take_plan starts a 1 s timer whose ticks count up to the delay before the first page. A 1 min
 * timer then counts each page's minutes. Every page loads hidden in a tiny pane; when its document
 * completes, the body's scroll size sizes and places the window, and only then is it shown.
 * close() stops everything, and closed_ makes late answers do nothing.
 */
#include "parts/services/popup_window.h"

#include "parts/services/popup_file.h"
#include "parts/services/popup_geometry.h"

namespace morvel {

namespace {

constexpr int kFirstPageTickMs = 1000;
constexpr int kNextPageTickMs = 60000;
// A page is measured in a pane this small, so its body reports the size its
// content needs rather than the pane's.
constexpr Rect kMeasuringPane{0, 0, 20, 20};

}  // namespace

PopupWindow::PopupWindow(std::unique_ptr<FloatingWindow> window, TimerFactory& timers)
    : window_(std::move(window)),
      first_page_timer_(timers.create(kFirstPageTickMs, false)),
      next_page_timer_(timers.create(kNextPageTickMs, false)) {
  first_page_timer_->on_tick([this] { first_page_tick(); });
  next_page_timer_->on_tick([this] { next_page_tick(); });
  WebPane::Events events;
  events.download_begin = [this] { window_->pane().set_silent(true); };
  events.document_complete = [this](const std::string&) { document_complete(); };
  // The page opened a window of its own (the user followed it): make room.
  events.new_window = [this] { window_->set_visible(false); };
  window_->pane().set_events(std::move(events));
  window_->on_close_picture_click([this] { window_->set_visible(false); });
  window_->show_close_picture(true);
}

void PopupWindow::load(Fetcher& inet, const std::string& server) {
  // Keeps the about:blank document, whose completion also fires, from being fitted and shown.
  pop_active_ = false;
  window_->place_pane(kMeasuringPane);
  window_->pane().load("about:blank");
  tan_x(inet, server);
}

void PopupWindow::tan_x(Fetcher& inet, const std::string& server) {
  plan_fetch_.start(inet, server + "lib/tan.txt",
                    [this](const std::string& text) { take_plan(text); });
}

void PopupWindow::take_plan(const std::string& text) {
  if (closed_) return;
  const auto plan = parse_popup_file(text);
  // Without a page to show the window has nothing to wait for.
  if (!plan || plan->urls.empty()) return;
  pop_delay_ = plan->delay;
  pop_minutes_ = plan->minutes;
  pop_repeat_ = plan->repeat;
  pop_urls_ = plan->urls;
  first_page_timer_->set_enabled(true);
}

void PopupWindow::first_page_tick() {
  // With the default delay of 120, the 120th one-second tick shows the first page.
  if (++pop_ticks_ < pop_delay_) return;
  pop_active_ = true;
  first_page_timer_->set_enabled(false);
  pop_ticks_ = 0;
  pop_index_ = 0;
  window_->pane().load(pop_urls_.front());
  if (pop_minutes_ > 0) next_page_timer_->set_enabled(true);
}

void PopupWindow::next_page_tick() {
  if (++pop_ticks_ < pop_minutes_) return;
  // Example with three pages: after page 2 the index reaches 3 and wraps to 0. The window then
  // closes unless repeat is set, in which case page 0 shows again.
  if (++pop_index_ >= static_cast<int>(pop_urls_.size())) {
    pop_index_ = 0;
    if (!pop_repeat_) {
      close();
      return;
    }
  }
  show_page(pop_index_);
}

void PopupWindow::show_page(int index) {
  // The window is hidden and put back in the measuring pane, so the new page is measured afresh
  // and appears only once it is fitted.
  window_->set_visible(false);
  window_->place_pane(kMeasuringPane);
  window_->pane().load(pop_urls_[static_cast<std::size_t>(index)]);
  pop_ticks_ = 0;
}

void PopupWindow::document_complete() {
  if (!pop_active_ || closed_) return;
  // The size comes through a callback, so the window may have closed before it arrives.
  window_->pane().body_scroll_size([this](int width, int height) {
    if (!closed_) fit_to_content(width, height);
  });
}

void PopupWindow::fit_to_content(int width, int height) {
  WebPane& pane = window_->pane();
  pane.set_body_style("border", "0px");
  pane.set_body_style("overflow", "hidden");
  pane.set_body_style("margin", "0px");
  const PopupGeometry g =
      popup_geometry(width, height, window_->work_area(), window_->close_picture_width());
  window_->place(g.window);
  window_->place_pane(g.pane);
  window_->place_close_picture(g.picture_left, g.picture_top);
  window_->set_visible(true);
}

void PopupWindow::close() {
  if (closed_) return;
  closed_ = true;
  pop_active_ = false;
  plan_fetch_.cancel();
  first_page_timer_->set_enabled(false);
  next_page_timer_->set_enabled(false);
  window_->close();
}

}  // namespace morvel
