/*
 * Tests PendingPane, which stands in for a browser that does not exist yet. It queues loads,
 * styles, reloads, scroll-size requests and a written document, and keeps the event handlers. When
 * a browser is attached it hands all of these over in order, and later calls go straight to the
 * browser. While no browser is attached, each load or reload made after on_demand is set calls
 * that callback. Writing a document does not. The fake browser runs its requests only on flush, as
 * the main loop would.
 */
#include "parts/panes/pending_pane.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_web_pane.h"

namespace morvel {
namespace {

using testing::FakeWebPane;

// Before attach, nothing reaches a handler, the location is empty and the scroll-size callback is
// not answered.
TEST(PendingPane, WhatIsAskedBeforeTheBrowserComesReachesItInOrder) {
  PendingPane pending;
  std::vector<std::string> seen;
  WebPane::Events events;
  events.before_navigate = [&](const std::string& url, bool& cancel) {
    seen.push_back(url);
    cancel = url.rfind("open://", 0) == 0;
  };
  pending.set_events(std::move(events));
  pending.load("http://127.0.0.1:8660/");
  pending.set_silent(true);
  pending.load("open://3");
  pending.write_document("<html></html>");
  pending.set_body_style("overflow", "hidden");
  pending.reload();
  int width = -1;
  pending.body_scroll_size([&](int w, int) { width = w; });
  EXPECT_EQ(pending.location(), "") << "nothing loaded yet";
  EXPECT_TRUE(seen.empty()) << "nothing runs before the browser is there";
  EXPECT_EQ(width, -1);

  // After attach and flush, the queued calls arrive in order and the handlers see both
  // navigations. The silent flag and the document carry over, and the waiting size request is
  // answered with the browser's width.
  FakeWebPane browser;
  browser.scroll_width = 320;
  pending.attach(browser);
  browser.flush();  // the browser's requests run from the main loop
  EXPECT_TRUE(pending.attached());
  EXPECT_EQ(browser.calls, (std::vector<std::string>{"load http://127.0.0.1:8660/",
                                                     "load open://3", "style overflow=hidden",
                                                     "reload"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"http://127.0.0.1:8660/", "open://3"}))
      << "the handlers set before came along";
  EXPECT_TRUE(browser.silent_);
  EXPECT_EQ(browser.document, "<html></html>");
  EXPECT_EQ(width, 320);
  EXPECT_EQ(pending.location(), "http://127.0.0.1:8660/");

  // Afterwards every call goes straight through.
  pending.go_back();
  pending.copy_selection();
  pending.paste();
  pending.load("http://127.0.0.1:8660/s.asp");
  browser.flush();
  EXPECT_EQ(browser.calls.back(), "load http://127.0.0.1:8660/s.asp");
  EXPECT_EQ(browser.calls.at(browser.calls.size() - 4), "go_back");
  EXPECT_EQ(pending.location(), "http://127.0.0.1:8660/s.asp");
}

// The first load comes before on_demand is set and so asks nothing. The later load and reload ask
// once each, which makes 2.
TEST(PendingPane, AfterTheFirstPagesEveryCallAsksForTheBrowserUntilItComes) {
  PendingPane pending;
  int asked = 0;
  pending.load("http://127.0.0.1:8660/");   // a first page waits for the pane to show
  EXPECT_EQ(asked, 0);
  pending.on_demand([&] { ++asked; });
  pending.load("open://3");
  pending.reload();
  EXPECT_EQ(asked, 2) << "each call while the browser is missing asks again";
  FakeWebPane browser;
  pending.attach(browser);
  browser.flush();
  EXPECT_EQ(browser.calls, (std::vector<std::string>{"load http://127.0.0.1:8660/",
                                                     "load open://3", "reload"}))
      << "the first page and what came later, in order";
  pending.load("http://127.0.0.1:8660/s.asp");
  EXPECT_EQ(asked, 2) << "a browser that is there is not asked for";
}

// The written document does not ask for a browser; the later navigation does. After attach both
// loads appear in order and the document is set.
TEST(PendingPane, AWrittenDocumentWaitsForThePaneToShowInItsPlace) {
  PendingPane pending;
  int asked = 0;
  pending.load("about:blank");
  pending.on_demand([&] { ++asked; });
  pending.write_document("<html><body></body></html>");  // a list cleared
  EXPECT_EQ(asked, 0) << "no browser for a pane nobody sees";
  pending.load("http://127.0.0.1:8660/list.asp");
  EXPECT_EQ(asked, 1) << "a navigation runs handlers: it still asks";
  FakeWebPane browser;
  pending.attach(browser);
  browser.flush();
  EXPECT_EQ(browser.loaded, (std::vector<std::string>{"about:blank",
                                                      "http://127.0.0.1:8660/list.asp"}));
  EXPECT_EQ(browser.document, "<html><body></body></html>");
}

}  // namespace
}  // namespace morvel
