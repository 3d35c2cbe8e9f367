#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ports/web_pane.h"

namespace morvel::testing {

// What every web pane promises the program's handlers, run against the real
// pane and the fake. An environment gives:
//   WebPane& pane();
//   std::string page(name);               // the address of a page that loads
//   bool run_until(std::function<bool()>); // runs the main loop until it holds
//   void keep_busy();                     // from now on the loop always has
//                                         // other work ready, as while a video
//                                         // plays (a frame to draw, a player event)
template <class Env>
class WebPaneContract : public ::testing::Test {
protected:
  WebPaneContract() {
    WebPane::Events events;
    events.before_navigate = [this](const std::string& url, bool& cancel) {
      log.push_back("before " + url);
      cancel = url.find("open://") == 0;
      if (url == "open://1") {
        env.pane().load("open://2");
        env.pane().load("open://3");
        log.push_back("handled " + url);
      }
    };
    env.pane().set_events(std::move(events));
  }

  Env env;
  std::vector<std::string> log;
};

TYPED_TEST_SUITE_P(WebPaneContract);

TYPED_TEST_P(WebPaneContract, NavigationsAskedForPassTheHandlerAfterTheCallInOrder) {
  this->env.pane().load("open://1");
  EXPECT_TRUE(this->log.empty());
  ASSERT_TRUE(this->env.run_until([&] { return this->log.size() == 4; }));
  // A handler that navigates is never re-entered: its navigations follow it.
  EXPECT_EQ(this->log, (std::vector<std::string>{"before open://1", "handled open://1",
                                                  "before open://2", "before open://3"}));
}

TYPED_TEST_P(WebPaneContract, OnlyANavigationLetThroughBecomesTheLocation) {
  const std::string page = this->env.page("list.htm");
  this->env.pane().load(page);
  this->env.pane().load("open://9");
  ASSERT_TRUE(this->env.run_until([&] { return this->log.size() == 2; }));
  ASSERT_TRUE(this->env.run_until([&] { return this->env.pane().location() == page; }));
  EXPECT_EQ(this->log, (std::vector<std::string>{"before " + page, "before open://9"}));
}

// A link clicked in one pane that another pane's handler takes (a local list
// or episode entry, "播放选定") must act then, not when the window gets its
// next event: a busy loop must not hold the navigation back.
TYPED_TEST_P(WebPaneContract, NavigationsAskedForPassTheHandlerWhileTheLoopIsBusy) {
  this->env.keep_busy();
  this->env.pane().load("open://1");
  ASSERT_TRUE(this->env.run_until([&] { return this->log.size() == 4; }));
  EXPECT_EQ(this->log, (std::vector<std::string>{"before open://1", "handled open://1",
                                                  "before open://2", "before open://3"}));
}

REGISTER_TYPED_TEST_SUITE_P(WebPaneContract, NavigationsAskedForPassTheHandlerAfterTheCallInOrder,
                            OnlyANavigationLetThroughBecomesTheLocation,
                            NavigationsAskedForPassTheHandlerWhileTheLoopIsBusy);

}  // namespace morvel::testing
