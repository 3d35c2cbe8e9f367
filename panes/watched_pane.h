#pragma once
#include <functional>
#include <string>

#include "platform/web_pane.h"

namespace morvel {

// A pane as the program's handlers reach it: every navigation they ask for is
// told to `on_navigate` before the pane takes it, so the link protocol can
// tell its own queued navigations from links clicked in pages.
class WatchedPane : public WebPane {
public:
  using Observer = std::function<void(const std::string& url)>;
  WatchedPane(WebPane& inner, Observer on_navigate)
      : inner_(inner), on_navigate_(std::move(on_navigate)) {}

  WebPane& inner() const { return inner_; }

  void set_events(Events events) override { inner_.set_events(std::move(events)); }
  void Navigate(const std::string& url) override {
    on_navigate_(url);
    inner_.Navigate(url);
  }
  void Navigate2(const std::string& url) override {
    on_navigate_(url);
    inner_.Navigate2(url);
  }
  void GoBack() override { inner_.GoBack(); }
  void GoForward() override { inner_.GoForward(); }
  void Refresh() override { inner_.Refresh(); }
  std::string location() const override { return inner_.location(); }
  void copy_selection() override { inner_.copy_selection(); }
  void paste() override { inner_.paste(); }
  void set_silent(bool silent) override { inner_.set_silent(silent); }
  void write_document(const std::string& html) override { inner_.write_document(html); }
  void body_scroll_size(std::function<void(int, int)> done) override {
    inner_.body_scroll_size(std::move(done));
  }
  void set_body_style(const std::string& property, const std::string& value) override {
    inner_.set_body_style(property, value);
  }

private:
  WebPane& inner_;
  Observer on_navigate_;
};

}  // namespace morvel
