#pragma once
#include <functional>
#include <string>

#include "ports/web_pane.h"

namespace morvel {

// A web pane that hands every call to another one: the base of the wrappers
// that add a step to a few calls and leave the rest alone.
class ForwardingWebPane : public WebPane {
public:
  explicit ForwardingWebPane(WebPane& inner) : inner_(inner) {}

  void set_events(Events events) override { inner_.set_events(std::move(events)); }
  void load(const std::string& url) override { inner_.load(url); }
  void go_back() override { inner_.go_back(); }
  void go_forward() override { inner_.go_forward(); }
  void reload() override { inner_.reload(); }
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
};

}  // namespace morvel
