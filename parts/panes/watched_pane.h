#pragma once
#include <functional>
#include <string>

#include "ports/forwarding_web_pane.h"

namespace morvel {

// A pane as the program's handlers reach it: every navigation they ask for is
// told to `on_navigate` before the pane takes it, so the link protocol can
// tell its own queued navigations from links clicked in pages.
class WatchedPane : public ForwardingWebPane {
public:
  using Observer = std::function<void(const std::string& url)>;
  WatchedPane(WebPane& inner, Observer on_navigate)
      : ForwardingWebPane(inner), on_navigate_(std::move(on_navigate)) {}

  void load(const std::string& url) override {
    on_navigate_(url);
    ForwardingWebPane::load(url);
  }

private:
  Observer on_navigate_;
};

}  // namespace morvel
