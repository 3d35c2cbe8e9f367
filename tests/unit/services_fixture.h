#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parts/services/floating_window.h"
#include "parts/services/online_services.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/window_harness.h"

namespace morvel::testing {

// A small window that records how it was placed and shown.
class FakeFloatingWindow : public FloatingWindow {
public:
  WebPane& pane() override { return web; }
  Rect work_area() const override { return work; }
  int close_picture_width() const override { return 18; }
  void place(const Rect& r) override { window = r; }
  void place_pane(const Rect& r) override { pane_rect = r; }
  void place_close_picture(int left, int top) override { picture = {left, top}; }
  void show_close_picture(bool shown) override { picture_shown = shown; }
  void on_close_picture_click(std::function<void()> handler) override {
    click_picture = std::move(handler);
  }
  void set_visible(bool shown) override { visible = shown; }
  void close() override {
    closed = true;
    visible = false;
  }
  // The window's own loop runs: what was asked of its pane takes place.
  void run_until_closed() override {
    ++waits;
    web.flush();
  }

  // The pane's page finished loading, with its body's content size.
  void complete(int width, int height) {
    web.scroll_width = width;
    web.scroll_height = height;
    web.events().document_complete(web.location());
    web.flush();   // the size is measured from the main loop
  }

  FakeWebPane web;
  Rect work{0, 30, 1280, 740};
  Rect window;
  Rect pane_rect;
  Point picture;
  bool picture_shown = false;
  bool visible = false;
  bool closed = false;
  int waits = 0;
  std::function<void()> click_picture;
};

// The quit sequence as far as this part sees it: the windows close, then the
// recommendation hook runs.
class QuitThroughHook : public QuitCommand {
public:
  QuitThroughHook(std::vector<std::string>& log, const ShellHooks& hooks)
      : log_(log), hooks_(hooks) {}
  void quit() override {
    log_.push_back("quit");
    call(hooks_.quit_recommendation);
  }

private:
  std::vector<std::string>& log_;
  const ShellHooks& hooks_;
};

// The online services over the harness; the windows they make are fakes kept
// in `windows`, in the order made.
class ServicesTest : public ::testing::Test {
protected:
  // What the services work with, from the harness; their windows are fakes
  // kept in `windows`.
  OnlineServices::Deps deps(Dialogs& dialogs) {
    return {.inet = h.inet,
            .dialogs = dialogs,
            .shell = h.shell,
            .quit = quit,
            .ui = h.ui,
            .panes = h.pane_state,
            .window = h.rec,
            .server = h.server,
            .app_folder = h.app_folder,
            .hooks = hooks,
            .timers = h.timers,
            .make_window = [this]() -> std::unique_ptr<FloatingWindow> {
              auto w = std::make_unique<FakeFloatingWindow>();
              w->web.use_loop(h.loop);
              windows.push_back(w.get());
              return w;
            }};
  }

  std::string server(const std::string& path) const { return std::string(h.kServer) + path; }
  void reply(const std::string& path, const std::string& text) { h.inet.replies[server(path)] = text; }
  // The last timer made with this interval.
  FakeTimer& timer(int interval_ms) {
    for (auto it = h.timers.created.rbegin(); it != h.timers.created.rend(); ++it) {
      if ((*it)->interval() == interval_ms) return **it;
    }
    ADD_FAILURE() << "no timer of " << interval_ms << " ms";
    return *h.timers.created.front();
  }
  // The server check, 6 seconds after the window loaded.
  void check(const std::string& switch_file) { check(services, switch_file); }
  void check(OnlineServices& checking, const std::string& switch_file) {
    reply("lib/wen.txt", switch_file);
    checking.start();
    timer(6000).tick();
    h.run();   // the server answers
  }
  FakeFloatingWindow& window(std::size_t i) { return *windows.at(i); }

  WindowHarness h;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  QuitThroughHook quit{h.rec.log, hooks};
  std::vector<FakeFloatingWindow*> windows;
  OnlineServices services{deps(h.dialogs)};
};

}  // namespace morvel::testing
