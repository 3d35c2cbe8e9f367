/*
 * Decorators for the timer, web pane, fetcher, tray and instance channel ports forward every call
 * to the wrapped object. They wrap each callback the program registers with then(), so the after
 * callback runs once the handler returns. Calls the program makes itself pass straight through,
 * and only callbacks coming back are followed by the sync. The factory makes every timer it
 * creates such a wrapper.
 */
#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "ports/fetcher.h"
#include "ports/instance_channel.h"
#include "ports/timer.h"
#include "ports/tray.h"
#include "ports/forwarding_web_pane.h"

namespace morvel {

// The logic changes the window model from many sources: view events, timer
// ticks, pane events, tray clicks and hand-offs. These wrappers run the
// view's sync after every such callback, so the window always mirrors the
// model without polling it.
using AfterCallback = std::function<void()>;

// Wraps a handler so that after runs right after it, and any result is returned only once after
// has run. Both are copied into the lambda, so it does not depend on the wrapper object that made
// it.
template <typename R, typename... Args>
std::function<R(Args...)> then(std::function<R(Args...)> handler, const AfterCallback& after) {
  // An empty handler stays empty, so the inner object sees no handler rather than one that only
  // syncs.
  if (!handler) return handler;
  // Args keep their reference types, so before_navigate's bool& cancel reaches the handler as the
  // caller's own variable.
  return [handler = std::move(handler), after](Args... args) -> R {
    if constexpr (std::is_void_v<R>) {
      handler(args...);
      after();
    } else {
      R result = handler(args...);
      after();
      return result;
    }
  };
}

// Owns the inner timer; only the tick handler is followed by the sync.
class SyncedTimer : public Timer {
public:
  SyncedTimer(std::unique_ptr<Timer> inner, AfterCallback after)
      : inner_(std::move(inner)), after_(std::move(after)) {}
  void set_enabled(bool on) override { inner_->set_enabled(on); }
  bool enabled() const override { return inner_->enabled(); }
  void set_interval(int ms) override { inner_->set_interval(ms); }
  int interval() const override { return inner_->interval(); }
  void on_tick(std::function<void()> handler) override {
    inner_->on_tick(then(std::move(handler), after_));
  }

private:
  std::unique_ptr<Timer> inner_;
  AfterCallback after_;
};

// Makes timers whose ticks are followed by the view's sync.
class SyncedTimerFactory : public TimerFactory {
public:
  SyncedTimerFactory(TimerFactory& inner, AfterCallback after)
      : inner_(inner), after_(std::move(after)) {}
  std::unique_ptr<Timer> create(int interval_ms, bool enabled) override {
    return std::make_unique<SyncedTimer>(inner_.create(interval_ms, enabled), after_);
  }

private:
  TimerFactory& inner_;
  AfterCallback after_;
};

// Every pane event, including the asynchronous body-size answer, is followed by the sync; all
// other calls reach the inner pane through ForwardingWebPane.
class SyncedPane : public ForwardingWebPane {
public:
  SyncedPane(WebPane& inner, AfterCallback after)
      : ForwardingWebPane(inner), after_(std::move(after)) {}
  void set_events(Events e) override {
    e.before_navigate = then(std::move(e.before_navigate), after_);
    e.download_begin = then(std::move(e.download_begin), after_);
    e.download_complete = then(std::move(e.download_complete), after_);
    e.navigate_error = then(std::move(e.navigate_error), after_);
    e.document_complete = then(std::move(e.document_complete), after_);
    e.new_window = then(std::move(e.new_window), after_);
    e.context_menu = then(std::move(e.context_menu), after_);
    ForwardingWebPane::set_events(std::move(e));
  }
  void body_scroll_size(std::function<void(int, int)> done) override {
    ForwardingWebPane::body_scroll_size(then(std::move(done), after_));
  }

private:
  AfterCallback after_;
};

// Server replies change the model too (the status line, the next episode).
class SyncedFetcher : public Fetcher {
public:
  // Only the answered callback is wrapped; cancelling does not sync.
  SyncedFetcher(Fetcher& inner, AfterCallback after) : inner_(inner), after_(std::move(after)) {}
  Ticket send(const FetchRequest& request, Answered answered) override {
    return inner_.send(request, then(std::move(answered), after_));
  }
  void cancel(Ticket ticket) override { inner_.cancel(ticket); }
  bool busy() const override { return inner_.busy(); }
  void cancel_all() override { inner_.cancel_all(); }

private:
  Fetcher& inner_;
  AfterCallback after_;
};

// Only the click handlers are wrapped; the program's own tray calls pass through.
class SyncedTray : public Tray {
public:
  SyncedTray(Tray& inner, AfterCallback after) : inner_(inner), after_(std::move(after)) {}
  void add(const std::string& tooltip) override { inner_.add(tooltip); }
  void remove() override { inner_.remove(); }
  void set_tip(const std::string& tooltip) override { inner_.set_tip(tooltip); }
  void balloon(const std::string& title, const std::string& text) override {
    inner_.balloon(title, text);
  }
  bool available() const override { return inner_.available(); }
  void on_left_click(std::function<void()> h) override {
    inner_.on_left_click(then(std::move(h), after_));
  }
  void on_right_click(std::function<void()> h) override {
    inner_.on_right_click(then(std::move(h), after_));
  }

private:
  Tray& inner_;
  AfterCallback after_;
};

class SyncedChannel : public InstanceChannel {
public:
  SyncedChannel(InstanceChannel& inner, AfterCallback after)
      : inner_(inner), after_(std::move(after)) {}
  bool other_running() override { return inner_.other_running(); }
  HandOffAnswer send(const std::string& command) override { return inner_.send(command); }
  // The handler computes the hand-off answer before the sync runs, and that answer is returned
  // unchanged.
  bool serve(std::function<HandOffAnswer(const std::string&)> on_command) override {
    return inner_.serve(then(std::move(on_command), after_));
  }

private:
  InstanceChannel& inner_;
  AfterCallback after_;
};

}  // namespace morvel
