/*
 * Shows one server page centred on screen at quit. open() places and shows it with the close
 * picture hidden; a 1 s timer then reveals the picture and a 20 s timer closes the window. wait()
 * blocks until close() runs, whether through either timer, the picture or a page opening a new
 * window.
 */
#include "parts/services/recommendation_window.h"

namespace morvel {

namespace {

constexpr int kPictureDelayMs = 1000;
constexpr int kLifetimeMs = 20000;
constexpr int kWidth = 500;
constexpr int kHeight = 360;
// The close picture's place: from the window's right edge, from its top.
constexpr int kPictureRight = 55;
constexpr int kPictureTop = 5;

}  // namespace

RecommendationWindow::RecommendationWindow(std::unique_ptr<FloatingWindow> window,
                                           TimerFactory& timers)
    : window_(std::move(window)),
      close_picture_timer_(timers.create(kPictureDelayMs, false)),
      lifetime_timer_(timers.create(kLifetimeMs, false)) {
  close_picture_timer_->on_tick([this] { close_picture_due(); });
  lifetime_timer_->on_tick([this] { time_up(); });
  WebPane::Events events;
  events.download_begin = [this] { window_->pane().set_silent(true); };
  // The user followed the page elsewhere: this window has done its job.
  events.new_window = [this] { close(); };
  window_->pane().set_events(std::move(events));
  window_->on_close_picture_click([this] { close(); });
}

void RecommendationWindow::open(const std::string& server) {
  // Centred in the work area; the page fills the window.
  const Rect work = window_->work_area();
  // Example: a 1920×1040 work area at the origin puts the window at (710, 340).
  window_->place({work.left + (work.width - kWidth) / 2, work.top + (work.height - kHeight) / 2,
                  kWidth, kHeight});
  window_->place_pane({0, 0, kWidth, kHeight});
  // With the width of 500, the picture sits at x 445.
  window_->place_close_picture(kWidth - kPictureRight, kPictureTop);
  window_->show_close_picture(false);
  window_->pane().load(server + "js/ads/tui.html");
  window_->set_visible(true);
  close_picture_timer_->set_enabled(true);
  lifetime_timer_->set_enabled(true);
}

void RecommendationWindow::wait() {
  // A window already closed before wait is never waited on.
  if (!closed_) window_->run_until_closed();
}

void RecommendationWindow::close_picture_due() {
  close_picture_timer_->set_enabled(false);
  window_->show_close_picture(true);
}

void RecommendationWindow::time_up() {
  lifetime_timer_->set_enabled(false);
  close();
}

void RecommendationWindow::close() {
  // close is reached from several events; only the first one acts.
  if (closed_) return;
  closed_ = true;
  close_picture_timer_->set_enabled(false);
  lifetime_timer_->set_enabled(false);
  window_->close();
}

}  // namespace morvel
