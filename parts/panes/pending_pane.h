#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ports/web_pane.h"

namespace morvel {

// A web pane whose browser comes later: the window shows first and creates
// a pane's browser once the pane is seen, or once something is asked of it
// after the start. Until then everything asked of the pane is kept in order
// and handed to the browser when it comes (the browser's requests run later
// anyway, so nothing can tell). Afterwards every call goes straight through.
class PendingPane : public WebPane {
public:
  // Hands what was asked so far to `pane`, which serves from now on.
  void attach(WebPane& pane);
  bool attached() const { return pane_ != nullptr; }
  // From now on, a call while the browser is not there yet also calls `ask`
  // (the first pages are asked for before this, and wait until the pane shows).
  // A document written into the pane is no such call: it runs no handler,
  // so it waits for the pane to show as the first pages do (the episode
  // list, cleared at every file opened, made its browser each time).
  void on_demand(std::function<void()> ask) { ask_ = std::move(ask); }

  void set_events(Events events) override;
  void load(const std::string& url) override;
  void go_back() override;
  void go_forward() override;
  void reload() override;
  // "" until the browser is there, as a browser that has loaded nothing.
  std::string location() const override;
  void copy_selection() override;
  void paste() override;
  void set_silent(bool silent) override;
  void write_document(const std::string& html) override;
  void body_scroll_size(std::function<void(int, int)> done) override;
  void set_body_style(const std::string& property, const std::string& value) override;

private:
  // Runs `call` on the browser now, or once it is there; `ask`: a missing
  // browser is asked for.
  void run(std::function<void(WebPane&)> call, bool ask = true);

  WebPane* pane_ = nullptr;
  std::function<void()> ask_;
  std::vector<std::function<void(WebPane&)>> waiting_;
};

}  // namespace morvel
