/*
 * Forwards each WebPane call to the attached browser, or keeps it as a closure until attach
 * replays the kept calls in order; only location answers at once, from whether a browser is there.
 */
#include "parts/panes/pending_pane.h"

namespace morvel {

void PendingPane::attach(WebPane& pane) {
  pane_ = &pane;
  // The queue is moved out before replaying. Because pane_ is already set, any call that a
  // replayed call makes goes straight to the browser, and the queue ends up empty.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& call : waiting) call(pane);
}

void PendingPane::run(std::function<void(WebPane&)> call, bool ask) {
  if (pane_) {
    call(*pane_);
  } else {
    waiting_.push_back(std::move(call));
    // Each call that has to wait asks for the browser again while ask_ is set; write_document
    // alone passes false.
    if (ask && ask_) ask_();
  }
}

void PendingPane::set_events(Events events) {
  // The closure is mutable so that it can move its events into the browser when it runs.
  run([events = std::move(events)](WebPane& p) mutable { p.set_events(std::move(events)); });
}

void PendingPane::load(const std::string& url) {
  run([url](WebPane& p) { p.load(url); });
}

void PendingPane::go_back() {
  run([](WebPane& p) { p.go_back(); });
}

void PendingPane::go_forward() {
  run([](WebPane& p) { p.go_forward(); });
}

void PendingPane::reload() {
  run([](WebPane& p) { p.reload(); });
}

std::string PendingPane::location() const { return pane_ ? pane_->location() : ""; }

void PendingPane::copy_selection() {
  run([](WebPane& p) { p.copy_selection(); });
}

void PendingPane::paste() {
  run([](WebPane& p) { p.paste(); });
}

void PendingPane::set_silent(bool silent) {
  run([silent](WebPane& p) { p.set_silent(silent); });
}

void PendingPane::write_document(const std::string& html) {
  run([html](WebPane& p) { p.write_document(html); }, false);
}

void PendingPane::body_scroll_size(std::function<void(int, int)> done) {
  run([done = std::move(done)](WebPane& p) mutable { p.body_scroll_size(std::move(done)); });
}

void PendingPane::set_body_style(const std::string& property, const std::string& value) {
  run([property, value](WebPane& p) { p.set_body_style(property, value); });
}

}  // namespace morvel
