/*
 * Tests the popup driven by tan.txt. parse_popup_file reads a delay, minutes, a repeat flag and a
 * $$$-separated list of web addresses, and PopupWindow shows those pages in turn in a
 * FakeFloatingWindow. PopupTest builds a PopupWindow directly over its own loop, fetcher and
 * timers. The first timer created counts the delay and the second counts each page's minutes, and
 * both are ticked by hand. A page shows only once its document completes, which sizes the window
 * to the content at the work area's bottom right.
 */
#include "parts/services/popup_file.h"
#include "parts/services/popup_window.h"
#include "tests/unit/services_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

TEST(PopupFile, FieldsAndDefaults) {
  struct Case {
    std::string text;
    int delay, minutes;
    bool repeat;
  };
  // A value that is not a number, or 0, falls back to a delay of 120 and 30 minutes, and a missing
  // minutes field also gives 30. Repeat is on only for 1: both 0 and 2 leave it off.
  const std::vector<Case> cases = {
      {"10||1||0||http://a", 10, 1, false},  {"0||0||1||http://a", 120, 30, true},
      {"x||y||z||http://a", 120, 30, false}, {"5||2||2||http://a", 5, 2, false},
      {"7||", 7, 30, false},
  };
  for (const auto& c : cases) {
    const auto plan = parse_popup_file(c.text);
    ASSERT_TRUE(plan) << c.text;
    EXPECT_EQ(plan->delay, c.delay) << c.text;
    EXPECT_EQ(plan->minutes, c.minutes) << c.text;
    EXPECT_EQ(plan->repeat, c.repeat) << c.text;
  }
  EXPECT_FALSE(parse_popup_file(""));
  // Single bars are not the separator, so this file is refused.
  EXPECT_FALSE(parse_popup_file("10|1|0|http://a"));
}

TEST(PopupFile, OnlyWebAddressesInFileOrderAtMostFiftyOne) {
  // ftp, file and upper-case HTTP addresses are dropped. The leading space and the trailing \r\n
  // are trimmed from the address they surround.
  const auto plan = parse_popup_file(
      "1||1||0||ftp://x$$$http://a.test/1$$$file:///etc/passwd$$$HTTP://caps$$$"
      "https://b.test/2$$$ http://c.test/3\r\n");
  EXPECT_EQ(plan->urls, (std::vector<std::string>{"http://a.test/1", "https://b.test/2",
                                                  "http://c.test/3"}));
  // Sixty addresses with a trailing $$$ are capped at the first 51 in file order.
  std::string many = "1||1||0||";
  for (int i = 0; i < 60; ++i) many += "http://p.test/" + std::to_string(i) + "$$$";
  const auto capped = parse_popup_file(many);
  ASSERT_EQ(capped->urls.size(), 51u);
  EXPECT_EQ(capped->urls.back(), "http://p.test/50");
}

// The popup window alone, over its own fakes.
class PopupTest : public ::testing::Test {
protected:
  // Each call serves tan.txt, builds a fresh window and PopupWindow, and runs the loop so that the
  // blank page loads and the fetch answers. The popup owns the window, and the test keeps only a
  // raw pointer to it.
  void load(const std::string& tan) {
    inet.replies["http://srv.test/lib/tan.txt"] = tan;
    inet.use_loop(loop);
    auto w = std::make_unique<FakeFloatingWindow>();
    w->web.use_loop(loop);
    window = w.get();
    popup = std::make_unique<PopupWindow>(std::move(w), timers);
    popup->load(inet, "http://srv.test/");
    loop.run();   // the blank page loads, the server answers
  }
  // These helpers rely on the delay timer being created before the page timer.
  FakeTimer& first_page_timer() { return *timers.created.at(0); }
  FakeTimer& next_page_timer() { return *timers.created.at(1); }
  // Seconds of the delay, or minutes of a page.
  static void ticks(FakeTimer& timer, int n) {
    for (int i = 0; i < n; ++i) timer.tick();
  }
  // The page the pane shows once the main loop has run.
  std::string page() {
    // The loop runs first because loading a page takes place on it.
    loop.run();
    return window->web.loaded.back();
  }

  FakeMainLoop loop;
  FakeFetcher inet;
  FakeTimerFactory timers;
  FakeFloatingWindow* window = nullptr;
  std::unique_ptr<PopupWindow> popup;
};

TEST_F(PopupTest, ShowsEachPageForItsMinutesThenCloses) {
  load("10||1||0||http://a.test/$$$http://b.test/");
  EXPECT_EQ(window->web.loaded, (std::vector<std::string>{"about:blank"}));
  // Completing about:blank does not make the window visible.
  window->complete(300, 200);   // the blank page shows nothing
  EXPECT_FALSE(window->visible);

  // Nine of the ten delay ticks leave the blank page showing. The tenth loads the first address
  // and hands control from the delay timer to the page timer.
  ticks(first_page_timer(), 9);
  EXPECT_EQ(page(), "about:blank");
  first_page_timer().tick();
  EXPECT_EQ(page(), "http://a.test/");
  EXPECT_FALSE(first_page_timer().enabled());
  EXPECT_TRUE(next_page_timer().enabled());
  window->complete(300, 200);
  EXPECT_TRUE(window->visible);

  next_page_timer().tick();
  EXPECT_EQ(page(), "http://b.test/");
  EXPECT_FALSE(window->visible);                 // until the next page is ready
  // While the next page loads, the window is hidden and the pane is shrunk to 20 by 20.
  EXPECT_EQ(window->pane_rect, (Rect{0, 0, 20, 20}));
  window->complete(250, 100);
  EXPECT_TRUE(window->visible);

  // Without repeat, the minute after the last page closes the window and stops the page timer.
  // Only three pages were ever loaded: the blank page, a and b.
  next_page_timer().tick();
  EXPECT_TRUE(window->closed);
  EXPECT_TRUE(popup->closed());
  EXPECT_FALSE(next_page_timer().enabled());
  loop.run();
  EXPECT_EQ(window->web.loaded.size(), 3u);
}

TEST_F(PopupTest, WithRepeatThePagesAlternateEveryMinute) {
  // With repeat on, the list wraps around and the popup stays open.
  load("10||1||1||http://a.test/$$$http://b.test/");
  ticks(first_page_timer(), 10);
  std::vector<std::string> pages = {page()};
  for (int minute = 0; minute < 5; ++minute) {
    next_page_timer().tick();
    pages.push_back(page());
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"http://a.test/", "http://b.test/", "http://a.test/",
                                             "http://b.test/", "http://a.test/",
                                             "http://b.test/"}));
  EXPECT_FALSE(popup->closed());
}

TEST_F(PopupTest, DefaultsCountInTicksOfTheirTimers) {
  // A delay and minutes of 0 fall back to 120 delay ticks and 30 page ticks.
  load("0||0||0||http://a.test/$$$http://b.test/");
  ticks(first_page_timer(), 119);
  EXPECT_EQ(page(), "about:blank");
  first_page_timer().tick();
  EXPECT_EQ(page(), "http://a.test/");
  ticks(next_page_timer(), 29);
  EXPECT_EQ(page(), "http://a.test/");
  next_page_timer().tick();
  EXPECT_EQ(page(), "http://b.test/");
}

TEST_F(PopupTest, ALargePageGivesACappedWindowAtTheBottomRight) {
  load("1||1||0||http://a.test/");
  first_page_timer().tick();
  // A 1000 by 700 page is capped at 800 by 600. The window sits 1 px in from the work area's right
  // and bottom edges: left is 1280 - 800 - 1 = 479, and top is 30 + 740 - 600 - 1 = 169. The close
  // picture sits at 800 - 18 - 15 = 767 across and 15 down.
  window->complete(1000, 700);
  // Work area: 1280 x 740 from (0, 30).
  EXPECT_EQ(window->window, (Rect{1280 - 800 - 1, 30 + 740 - 600 - 1, 800, 600}));
  EXPECT_EQ(window->pane_rect, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(window->picture.x, 800 - 18 - 15);
  EXPECT_EQ(window->picture.y, 15);
  EXPECT_TRUE(window->picture_shown);
  const auto& calls = window->web.calls;
  // The page body is styled with no border, no margin and hidden overflow.
  for (const char* style : {"style border=0px", "style overflow=hidden", "style margin=0px"}) {
    EXPECT_NE(std::find(calls.begin(), calls.end(), style), calls.end()) << style;
  }

  // A later completion resizes the window again; 300 by 120 is under the cap, so it is kept as is.
  window->complete(300, 120);
  EXPECT_EQ(window->window, (Rect{1280 - 300 - 1, 30 + 740 - 120 - 1, 300, 120}));
}

TEST_F(PopupTest, HidingIsNotFinalTheNextPageShowsAgain) {
  load("1||1||1||http://a.test/$$$http://b.test/");
  first_page_timer().tick();
  window->complete(300, 200);
  // The close picture only hides the window; the popup goes on.
  window->click_picture();
  EXPECT_FALSE(window->visible);
  // A page followed inside the popup is sized and shown like the others.
  window->web.click("http://a.test/next");
  window->complete(300, 200);
  EXPECT_TRUE(window->visible);

  // A page that tries to open a new window hides the popup until the next page completes.
  window->web.events().new_window();
  EXPECT_FALSE(window->visible);
  next_page_timer().tick();
  window->complete(300, 200);
  EXPECT_TRUE(window->visible);
}

TEST_F(PopupTest, WithoutUsableAddressesNothingEverShows) {
  // Any tan file that yields no address leaves the delay timer off and only the blank page loaded.
  for (const char* tan : {"10||1||0||ftp://a$$$file:///b", "", "no separators"}) {
    load(tan);
    EXPECT_FALSE(first_page_timer().enabled()) << tan;
    EXPECT_EQ(window->web.loaded, (std::vector<std::string>{"about:blank"}));
    // Clearing the list puts the next load's timers back at index 0 and 1.
    timers.created.clear();
  }
}

TEST_F(ServicesTest, TheServerSwitchLoadsThePopupHidden) {
  reply("lib/tan.txt", "3||1||0||http://a.test/");
  // The switch file turns on only the popup, at version 1.0.
  check("0====1====0====0====0====1.0");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(window(0).visible);
  EXPECT_EQ(h.inet.requests.back(), server("lib/tan.txt"));
  // The delay of 3 is counted on a 1000 ms timer.
  for (int i = 0; i < 3; ++i) timer(1000).tick();
  h.run();
  EXPECT_EQ(window(0).web.loaded.back(), "http://a.test/");
}

}  // namespace
}  // namespace morvel
