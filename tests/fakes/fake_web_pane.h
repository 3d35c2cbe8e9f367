#pragma once
#include <string>
#include <vector>

#include "platform/web_pane.h"

namespace morvel::testing {

// Records navigations; a navigation asked for by the program passes the pane's
// before_navigate handler first, and only uncancelled ones become the location.
class FakeWebPane : public WebPane {
public:
  void set_events(Events events) override { events_ = std::move(events); }
  void Navigate(const std::string& url) override { navigate("Navigate", url); }
  void Navigate2(const std::string& url) override { navigate("Navigate2", url); }
  void GoBack() override { calls.push_back("GoBack"); }
  void GoForward() override { calls.push_back("GoForward"); }
  void Refresh() override { calls.push_back("Refresh"); }
  std::string location() const override { return location_; }
  void copy_selection() override { calls.push_back("copy"); }
  void paste() override { calls.push_back("paste"); }
  void set_silent(bool silent) override { silent_ = silent; }
  void write_document(const std::string& html) override { document = html; }
  void body_scroll_size(std::function<void(int, int)> done) override {
    done(scroll_width, scroll_height);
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
  const Events& events() const { return events_; }

  std::vector<std::string> calls;          // "Navigate2 <url>", "Refresh", ...
  std::vector<std::string> loaded;         // navigations that were not cancelled
  std::string document;
  bool silent_ = false;
  int scroll_width = 0;
  int scroll_height = 0;

private:
  void navigate(const std::string& how, const std::string& url) {
    calls.push_back(how + " " + url);
    if (!click(url)) loaded.push_back(url);
  }

  Events events_;
  std::string location_;
};

}  // namespace morvel::testing
