/*
 * Tests the window shown at quit when the switch file's first field is on. The quit command runs
 * the quit_recommendation hook, which opens the server's tui.html in a floating window and waits
 * on it. That window closes on a 20 s timer, a click on its close picture, or a page opening a new
 * window. Without that switch, the same hook stops the popup and the notice timers instead.
 */
#include <algorithm>

#include "tests/unit/services_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

class RecommendationTest : public ServicesTest {
protected:
  // The server asked for the window; the user quits.
  FakeFloatingWindow& quit_with_recommendation() {
    // Only the first switch is on, so the last window made is the one shown at quit.
    check("1====0====0====0====0====1.0");
    quit.quit();
    return window(windows.size() - 1);
  }
};

TEST_F(RecommendationTest, ShowsThePageOffersTheCloseAfterASecondAndGoesAfterTwenty) {
  FakeFloatingWindow& w = quit_with_recommendation();
  EXPECT_EQ(w.web.loaded, (std::vector<std::string>{server("js/ads/tui.html")}));
  EXPECT_TRUE(w.visible);
  EXPECT_FALSE(w.picture_shown);
  EXPECT_EQ(w.waits, 1);                   // the run waits for the window
  // and the main window is asked to stay hidden meanwhile
  EXPECT_EQ(std::count(h.rec.log.begin(), h.rec.log.end(), "hide_window"), 1);
  // The close picture sits 55 px in from the window's right and 5 px down. It is shown only after
  // the single tick of the 1000 ms timer.
  EXPECT_EQ(w.picture.x, w.window.width - 55);
  EXPECT_EQ(w.picture.y, 5);

  timer(1000).tick();
  EXPECT_TRUE(w.picture_shown);
  EXPECT_FALSE(timer(1000).enabled());
  EXPECT_FALSE(w.closed);

  timer(20000).tick();
  EXPECT_TRUE(w.closed);
  EXPECT_FALSE(timer(20000).enabled());
}

TEST_F(RecommendationTest, TheCloseClickEndsItEarly) {
  FakeFloatingWindow& w = quit_with_recommendation();
  w.click_picture();
  EXPECT_TRUE(w.closed);
  EXPECT_FALSE(timer(20000).enabled());
}

TEST_F(RecommendationTest, APageOpeningAWindowClosesIt) {
  FakeFloatingWindow& w = quit_with_recommendation();
  w.web.events().new_window();
  EXPECT_TRUE(w.closed);
  EXPECT_FALSE(timer(1000).enabled());
}

TEST_F(ServicesTest, WithoutTheSwitchQuittingStopsTheExtrasAndShowsNothing) {
  reply("lib/gun.txt", "a||*$$$b||*");
  reply("lib/tan.txt", "1||1||0||http://a.test/");
  // The popup and notices switches are on; the recommendation switch is off.
  check("0====1====0====1====0====1.0");
  ASSERT_EQ(windows.size(), 1u);   // the popup
  timer(1000).tick();
  window(0).complete(200, 100);
  EXPECT_TRUE(window(0).visible);

  // Calling the hook directly stands for the quit.
  hooks.quit_recommendation();
  EXPECT_EQ(windows.size(), 1u);
  EXPECT_TRUE(window(0).closed);
  EXPECT_FALSE(timer(50).enabled());
  EXPECT_FALSE(timer(60000).enabled());
}

}  // namespace
}  // namespace morvel
