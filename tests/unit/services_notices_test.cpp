/*
 * Tests the foot-bar notice scroller fed by gun.txt. parse_notice_file splits entries on $$$ and
 * splits text from link on ||. OnlineServices turns the result into a rotating caption on
 * h.ui.foot_notice, driven by a 50 ms timer. NoticesTest reaches the scroller through the
 * fixture's server check with only the notices switch on, then ticks the timer by hand and watches
 * notice_cur() for changes. Pointer entry and click go through hover_notice and click_notice, and
 * leaving goes through the notice_hover_reset hook.
 */
#include "parts/services/notice_file.h"
#include "tests/unit/services_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Ticks from one notice's start to the tick that changes it: 5000 ms at 50 ms
// a tick, counted from 0 past 100.
constexpr int kTicksPerNotice = 102;

// Builds entries n0 up to n(count-1), each with its own web link, joined by $$$ with no trailing
// separator.
std::string numbered_notices(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += "$$$";
    text.append("n").append(std::to_string(i));
    text.append("||http://x.test/").append(std::to_string(i));
  }
  return text;
}

TEST(NoticeFile, KeepsEntriesWithALinkInFileOrder) {
  // "skipped" has no || and is dropped. The \r\n line ends never reach a text or link. A link of
  // "*" and an empty link after || are both kept.
  const auto notices = parse_notice_file("一||http://a.test/$$$skipped$$$\r\n二||*$$$三||\r\n");
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].text, "一");
  EXPECT_EQ(notices[0].link, "http://a.test/");
  EXPECT_EQ(notices[1].text, "二");
  EXPECT_EQ(notices[1].link, "*");
  EXPECT_EQ(notices[2].link, "");

  EXPECT_TRUE(parse_notice_file("").empty());
  EXPECT_TRUE(parse_notice_file("no links here$$$at all").empty());
  // Sixty entries come back as the first 51 in file order. The cap counts entries read, so putting
  // a linkless x in front (next) gives x plus n0 to n49, and dropping x leaves 50.
  EXPECT_EQ(parse_notice_file(numbered_notices(60)).size(), 51u);
  // The limit counts the file's entries, with or without a link.
  EXPECT_EQ(parse_notice_file("x$$$" + numbered_notices(60)).size(), 50u);
}

class NoticesTest : public ServicesTest {
protected:
  // The switch file turns on only notices and names version 1.0, so no popup, slot or update offer
  // gets in the way.
  void start(const std::string& gun) {
    reply("lib/gun.txt", gun);
    check("0====0====0====1====0====1.0");
  }
  FakeTimer& notice_scroll() { return timer(50); }
  // Ticks until the notice changes (at most `limit` ticks); the ticks taken.
  int ticks_to_change(int limit = 1000) {
    // Returns -1 if the notice index stays the same for limit ticks; the hold test relies on this.
    const int before = services.notices().notice_cur();
    for (int n = 1; n <= limit; ++n) {
      notice_scroll().tick();
      if (services.notices().notice_cur() != before) return n;
    }
    return -1;
  }
};

TEST_F(NoticesTest, ThreeNoticesCycleEachSlidingUpFromBelowItsRestingLine) {
  start("a||*$$$b||*$$$c||*");
  const Control& la = h.ui.foot_notice;
  EXPECT_EQ(la.caption, "a");
  EXPECT_FALSE(la.visible);
  // Before the first tick, the first notice waits hidden at top 30, below its resting line.
  EXPECT_EQ(la.rect.top, 30);
  EXPECT_TRUE(notice_scroll().enabled());

  std::vector<int> tops;
  for (int i = 0; i < 7; ++i) {
    notice_scroll().tick();
    tops.push_back(la.rect.top);
  }
  // Each tick lifts the notice 2 px, from 30 up to 18 in six ticks, and there it rests.
  EXPECT_EQ(tops, (std::vector<int>{28, 26, 24, 22, 20, 18, 18}));
  EXPECT_TRUE(la.visible);

  std::vector<std::string> seen = {shown(la.caption)};
  // The seven ticks already taken count toward the 102, so the first change comes after 95 more
  // ticks.
  int first = kTicksPerNotice - 7;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ticks_to_change(), i == 0 ? first : kTicksPerNotice);
    // The next notice waits hidden below the line for the next tick.
    EXPECT_FALSE(la.visible);
    EXPECT_EQ(la.rect.top, 30);
    seen.push_back(shown(la.caption));
  }
  // With three notices, the fourth change wraps back to the first.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(NoticesTest, ALoneNoticeStandsStillAndTheScrollerStops) {
  // A lone notice is shown at once at left 470, top 16, with no slide from below.
  start("只有一条||http://a.test/");
  EXPECT_TRUE(h.ui.foot_notice.visible);
  EXPECT_EQ(h.ui.foot_notice.rect.left, 470);
  EXPECT_EQ(h.ui.foot_notice.rect.top, 16);
  notice_scroll().tick();
  // One tick is enough for the scroller to switch its own timer off when there is nothing to
  // rotate.
  EXPECT_FALSE(notice_scroll().enabled());
  EXPECT_EQ(h.ui.foot_notice.rect.top, 16);
  EXPECT_EQ(h.ui.foot_notice.caption, "只有一条");
}

TEST_F(NoticesTest, SixtyNoticesShowTheFirstFiftyOneInTurn) {
  start(numbered_notices(60));
  std::vector<std::string> seen = {shown(h.ui.foot_notice.caption)};
  for (int i = 0; i < 51; ++i) {
    ASSERT_GT(ticks_to_change(), 0);
    seen.push_back(shown(h.ui.foot_notice.caption));
  }
  // Fifty-one changes starting from n0 walk through n1 to n50, and the next change is back to n0,
  // so n51 to n59 never show.
  EXPECT_EQ(seen[50], "n50");
  EXPECT_EQ(seen[51], "n0");
}

TEST_F(NoticesTest, ClicksOpenOnlyWebLinks) {
  // Only the http and https links open. The "*", empty, file, javascript and bare-path links open
  // nothing when clicked.
  const std::vector<std::pair<std::string, bool>> links = {
      {"http://a.test/p?q=1", true}, {"https://a.test/", true}, {"*", false}, {"", false},
      {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"/usr/bin/xterm", false}};
  std::string gun;
  for (const auto& [link, opened] : links) gun += (gun.empty() ? "" : "$$$") + ("t||" + link);
  start(gun);
  std::vector<std::string> expected;
  for (const auto& [link, opened] : links) {
    h.shell.opened.clear();
    services.hover_notice();
    services.click_notice();
    EXPECT_EQ(h.shell.opened, opened ? std::vector<std::string>{link} : std::vector<std::string>{})
        << link;
    EXPECT_FALSE(h.ui.foot_notice.underline);
    // After a click the hover state reads 2, not the underlined hold state of 1.
    EXPECT_EQ(services.notices().notice_hover(), 2);
    // Clearing the state and moving to the next notice makes each link in turn the current one for
    // the next pass.
    services.notice_hover_reset();
    ticks_to_change();
  }
}

TEST_F(NoticesTest, ThePointerOnTheNoticeHoldsItUntilItMovesOverTheFootBar) {
  start("a||*$$$b||*");
  notice_scroll().tick();
  services.hover_notice();
  EXPECT_TRUE(h.ui.foot_notice.underline);
  EXPECT_EQ(services.notices().notice_hover(), 1);
  // While the pointer holds the notice (state 1), it does not change for five whole notice
  // periods.
  EXPECT_EQ(ticks_to_change(5 * kTicksPerNotice), -1);
  EXPECT_EQ(h.ui.foot_notice.caption, "a");
  EXPECT_TRUE(h.ui.foot_notice.visible);

  // An unrelated colour is set first, so the reset is seen to restore 0xFF8000.
  h.ui.foot_notice.text_color = 0x123456;
  // The services installed this hook in the shared ShellHooks; calling it here stands for the
  // pointer moving over the foot bar.
  hooks.notice_hover_reset();
  EXPECT_FALSE(h.ui.foot_notice.underline);
  EXPECT_EQ(h.ui.foot_notice.text_color, 0xFF8000);
  // The count started again at the last count-out; the change comes at the next.
  EXPECT_GT(ticks_to_change(kTicksPerNotice), 0);
  EXPECT_EQ(h.ui.foot_notice.caption, "b");
}

TEST_F(NoticesTest, AfterAClickThePointerNoLongerHoldsTheNotice) {
  start("a||*$$$b||*");
  notice_scroll().tick();
  services.click_notice();
  services.hover_notice();
  EXPECT_FALSE(h.ui.foot_notice.underline);
  // A click before the hover stops the hold, so the count runs on: one tick is already taken, so
  // 101 more bring the change.
  EXPECT_EQ(ticks_to_change(), kTicksPerNotice - 1);
}

TEST_F(NoticesTest, NoUsableNoticesLeaveTheScrollerOff) {
  reply("lib/wen.txt", "0====0====0====1====0====1.0");
  // Both the empty file and a file with no || parse to no notices. Here the check's tick is called
  // directly instead of ticking the 6000 ms timer.
  for (const char* gun : {"", "text without a link"}) {
    reply("lib/gun.txt", gun);
    services.server_check_tick();
    EXPECT_FALSE(timer(50).enabled()) << gun;
    EXPECT_FALSE(h.ui.foot_notice.visible);
    services.click_notice();
    // With no notice loaded, a click opens nothing.
    EXPECT_TRUE(h.shell.opened.empty());
  }
}

}  // namespace
}  // namespace morvel
