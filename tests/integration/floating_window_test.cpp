#include "views/services/floating_window_view.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "adapters/linux/soup_fetcher.h"
#include "adapters/webkit/webkit_pane_factory.h"
#include "parts/services/popup_window.h"
#include "parts/services/recommendation_window.h"
#include "tests/fakes/fake_platform.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"

namespace morvel::testing {
namespace {

// The popup on a real window and pane, its page and file from the fixture
// server; the timers are driven by hand so no test waits out the delay.
class FloatingWindowTest : public ::testing::Test {
protected:
  FloatingWindowTest() {
    auto view = std::make_unique<GtkFloatingWindow>(factory_.create());
    window_ = view.get();
    popup_ = std::make_unique<PopupWindow>(std::move(view), timers_);
  }

  void serve_page(const std::string& path, int width, int height) {
    server_.reply(path,
                  "<html><body style='margin:0'><div style='width:" + std::to_string(width) +
                      "px;height:" + std::to_string(height) +
                      "px;background:#c60'>推荐</div></body></html>",
                  "text/html; charset=utf-8");
  }
  bool shown() {
    return run_until([&] { return window_->window().get_mapped(); });
  }
  // Where the window system has the window now.
  Rect on_screen() {
    Rect r;
    auto gdk = window_->window().get_window();
    if (!gdk) return r;
    gdk->get_origin(r.left, r.top);
    r.width = gdk->get_width();
    r.height = gdk->get_height();
    return r;
  }
  // The window shown at a place, once the window system has it there.
  void expect_shown_at(const Rect& place) {
    ASSERT_TRUE(shown());
    run_until([&] { return on_screen() == place; });
    EXPECT_EQ(on_screen(), place);
  }

  struct GtkReady {
    GtkReady() { init_gtk(); }
  } gtk_;
  FixtureServer server_;
  FakeShellLauncher shell_;
  WebKitPaneFactory factory_{shell_};
  SoupFetcher inet_;
  FakeTimerFactory timers_;
  GtkFloatingWindow* window_ = nullptr;
  std::unique_ptr<PopupWindow> popup_;
};

TEST_F(FloatingWindowTest, ThePopupShowsItsPageSizedToTheContentAtTheBottomRight) {
  serve_page("pop/a.html", 320, 180);
  serve_page("pop/b.html", 900, 650);
  server_.reply("lib/tan.txt", "1||1||0||" + server_.base_url() + "pop/a.html$$$" +
                                   server_.base_url() + "pop/b.html");
  popup_->load(inet_, server_.base_url());
  // Nothing shows while the popup waits.
  run_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(window_->window().get_visible());

  timers_.created.at(0)->tick();
  const Rect work = window_->work_area();
  expect_shown_at({work.left + work.width - 320 - 1, work.top + work.height - 180 - 1, 320, 180});

  // The next page is larger than the popup may be.
  timers_.created.at(1)->tick();
  EXPECT_FALSE(window_->window().get_visible());
  expect_shown_at({work.left + work.width - 800 - 1, work.top + work.height - 600 - 1, 800, 600});
  EXPECT_FALSE(window_->window().property_accept_focus());

  // The close picture hides the popup until its next page.
  GdkEventButton click{};
  click.type = GDK_BUTTON_RELEASE;
  click.button = 1;
  gtk_widget_event(window_->close_picture().gobj(), reinterpret_cast<GdkEvent*>(&click));
  EXPECT_FALSE(window_->window().get_visible());
}

TEST_F(FloatingWindowTest, AtQuitTheRecommendationKeepsTheRunUntilItCloses) {
  server_.reply("js/ads/tui.html", "<html><body>推荐</body></html>", "text/html; charset=utf-8");
  auto view = std::make_unique<GtkFloatingWindow>(factory_.create());
  GtkFloatingWindow& shown_view = *view;
  FakeTimerFactory timers;
  RecommendationWindow recommendation(std::move(view), timers);
  // Once the page was asked for, the window's 20 s are up.
  auto poll = Glib::signal_timeout().connect(
      [&] {
        const auto asked = server_.requests();
        if (std::find(asked.begin(), asked.end(), "js/ads/tui.html") == asked.end()) return true;
        timers.created.at(1)->tick();
        return false;
      },
      20);
  // The program's quit: the main loop is told to end, then the window shows.
  bool waited = false;
  Glib::signal_idle().connect_once([&] {
    gtk_main_quit();
    recommendation.open(server_.base_url());
    recommendation.wait();
    waited = true;
  });
  gtk_main();
  poll.disconnect();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(recommendation.closed());
  EXPECT_FALSE(shown_view.window().get_visible());
}

}  // namespace
}  // namespace morvel::testing
