#pragma once
#include <string>
#include <vector>

#include "ports/web_pane.h"
#include "tests/fakes/fake_main_loop.h"

namespace morvel::testing {

// Records navigations. As in the real pane, a navigation asked for by the
// program returns at once; it passes the pane's before_navigate handler later,
// from the main loop (flush()), in order with document writes, and only an
// uncancelled one becomes the location. A link followed inside the page
// (click()) passes the handler at once, as the browser asks before leaving.
class FakeWebPane : public WebPane {
public:
  FakeWebPane() = default;
  FakeWebPane(const FakeWebPane&) = delete;
  FakeWebPane& operator=(const FakeWebPane&) = delete;

  void use_loop(FakeMainLoop& loop) { loop_ = &loop; }

  void set_events(Events events) override { events_ = std::move(events); }
  void load(const std::string& url) override { navigate("load", url); }
  void go_back() override { calls.push_back("go_back"); }
  void go_forward() override { calls.push_back("go_forward"); }
  void reload() override { calls.push_back("reload"); }
  std::string location() const override { return location_; }
  void copy_selection() override { calls.push_back("copy"); }
  void paste() override { calls.push_back("paste"); }
  void set_silent(bool silent) override { silent_ = silent; }
  void write_document(const std::string& html) override {
    loop_->post([this, html] { document = html; });
  }
  void body_scroll_size(std::function<void(int, int)> done) override {
    loop_->post([this, done = std::move(done)] { done(scroll_width, scroll_height); });
  }
  void set_body_style(const std::string& property, const std::string& value) override {
    calls.push_back("style " + property + "=" + value);
  }

  // A link followed inside the page: true when the handler cancelled it.
  bool click(const std::string& url) {
    bool cancel = false;
    if (events_.before_navigate) events_.before_navigate(url, cancel);
    if (!cancel) location_ = url;
    return cancel;
  }
  // Runs the main loop: navigations and writes asked for so far take place.
  int flush() { return loop_->run(); }
  const Events& events() const { return events_; }

  std::vector<std::string> calls;          // "load <url>", "reload", ...
  std::vector<std::string> loaded;         // navigations that were not cancelled
  std::string document;
  bool silent_ = false;
  int scroll_width = 0;
  int scroll_height = 0;

private:
  void navigate(const std::string& how, const std::string& url) {
    calls.push_back(how + " " + url);
    loop_->post([this, url] {
      if (!click(url)) loaded.push_back(url);
    });
  }

  FakeMainLoop own_loop_;
  FakeMainLoop* loop_ = &own_loop_;
  Events events_;
  std::string location_;
};

}  // namespace morvel::testing
