/*
 * Checks how the web player pane (pane 2) handles the end-of-playback link. In every case shown
 * the click is cancelled and the disabled monitor comes back on. Whether the episode pane (5)
 * loads a page, and whether pane 1 loads the prepared play link, depends on the "s_bo" setting,
 * the episode key and the state of the next-episode lookup. Any other address in pane 2 loads
 * normally. Each click runs the harness's main loop, so queued navigations are already in each
 * fake pane's call log when the expectations are checked.
 */
#include <gtest/gtest.h>

#include "common/server_address.h"
#include "tests/unit/panes_fixture.h"

namespace morvel::testing {
namespace {

using Calls = std::vector<std::string>;

class EndSignal : public PanesTest {};

TEST_F(EndSignal, TheMonitorRunsAgainAndTheNextEpisodeStartsWhenWanted) {
  const std::string next = "dadavu://qvod&&&qvod%3A//n&&&abc&&&n&&&12&&&0&&&4";
  struct Case {
    // Each row gives the s_bo value, the lookup state and episode key to set up, and the loads
    // expected in pane 5 and in pane 1.
    const char* s_bo; NextLookup lookup; const char* ep_key; Calls web5; Calls web1;
  };
  using L = NextLookup;
  // Only s_bo "2" with a numeric episode acts. With the lookup not asked or failed, pane 5 reloads
  // the current episode page. The page suffix differs by state: "-04" in one row and "-110" in
  // another. With the lookup found, pane 5 gets the next episode's page (12-0-4) and pane 1 loads
  // the link.
  const Case cases[] = {
      {"2", L::NotAsked, "12-0-3-abc", {"load " + server("pp.htm?12-0-3-abc-04")}, {}},
      {"2", L::Failed, "12-1-9-abc", {"load " + server("pp.htm?12-1-9-abc-110")}, {}},
      {"2", L::None, "12-0-3-abc", {}, {}},         // that was the last episode
      // The next episode plays, and the list beside the player marks it.
      {"2", L::Found, "12-0-3-abc", {"load " + server("pp.htm?12-0-4-abc-0")}, {"load " + next}},
      {"2", L::NotAsked, "0", {}, {}},              // a local item: no episode to follow
      {"2", L::NotAsked, "12-0-x-abc", {}, {}},     // no episode number
      {"1", L::NotAsked, "12-0-3-abc", {}, {}},     // automatic play is off
      {"1", L::Found, "12-0-3-abc", {}, {}},
      {"0", L::Found, "12-0-3-abc", {}, {}},
  };
  // Each row starts from a disabled monitor and empty call logs, so an enabled monitor and the
  // logged loads can only come from this click.
  for (const auto& c : cases) {
    h.config("s_bo", c.s_bo);
    h.playback.next_lookup = c.lookup;
    // A prepared link exists only when the lookup found one.
    h.playback.next_link = c.lookup == L::Found ? next : "";
    h.playback.ep_key = c.ep_key;
    h.monitor().set_enabled(false);
    h.web(1).calls.clear();
    h.web(5).calls.clear();
    EXPECT_TRUE(click(2, kEndSignal));
    EXPECT_TRUE(h.monitor().enabled());
    EXPECT_EQ(h.web(5).calls, c.web5) << c.s_bo << " " << c.ep_key;
    EXPECT_EQ(h.web(1).calls, c.web1) << c.s_bo << " " << c.ep_key;
  }
}

// The link's fields (address "qvod%3A//n", id 12, source 0, episode 4, title "abc") become the
// player's unescaped URL and the new key "12-0-4-abc". The lookup drops back to NotAsked, so the
// episode after this one is looked up afresh. Any address with the prefix counts as the end
// signal.
TEST_F(EndSignal, ThePreparedNextEpisodePlaysAndBecomesTheCurrentOne) {
  h.config("s_bo", "2");
  h.playback.ep_key = "12-0-3-abc";
  h.playback.next_lookup = NextLookup::Found;
  h.playback.next_link = "dadavu://qvod&&&qvod%3A//n&&&abc&&&n&&&12&&&0&&&4";
  EXPECT_TRUE(click(2, std::string(kEndSignalPrefix) + "anything"));
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://n", "play"}));
  EXPECT_EQ(h.playback.ep_key, "12-0-4-abc");
  EXPECT_EQ(h.playback.next_lookup, NextLookup::NotAsked);
}

// Neither a blank page nor another web player page is cancelled.
TEST_F(EndSignal, OtherAddressesOfTheWebPlayerPaneLoad) {
  for (const std::string& url : {std::string("about:blank"), server("play.htm?flash$$$x")}) {
    EXPECT_FALSE(click(2, url)) << url;
  }
}

}  // namespace
}  // namespace morvel::testing
