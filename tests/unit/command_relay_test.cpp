/*
 * Checks that CommandRelay sends each command to the part bound for its interface, and refuses
 * calls before anything is bound. The second test binds five RecordingParts under different
 * interfaces, issues thirteen calls and compares each recorder's log, so a call routed to the
 * wrong part shows up in the wrong log.
 */
#include "contracts/command_relay.h"

#include <gtest/gtest.h>

#include "tests/fakes/window_harness.h"

namespace morvel::testing {
namespace {

TEST(CommandRelay, ACallBeforeItsPartIsBoundIsAWiringFault) {
  CommandRelay relay;
  // With nothing bound, both a transport command and quit throw std::logic_error rather than being
  // dropped.
  EXPECT_THROW(relay.transport_command(kStop), std::logic_error);
  EXPECT_THROW(relay.quit(), std::logic_error);
}

TEST(CommandRelay, EachCommandReachesThePartBoundForIt) {
  RecordingParts transport, episodes, panes, window, quit;
  CommandRelay relay;
  // The cast chooses which bind overload takes the recorder, so one RecordingParts type can serve
  // as any of the five parts.
  relay.bind(static_cast<TransportCommands&>(transport));
  relay.bind(static_cast<EpisodeCommands&>(episodes));
  relay.bind(static_cast<PaneCommands&>(panes));
  relay.bind(static_cast<WindowCommands&>(window));
  relay.bind(static_cast<QuitCommand&>(quit));

  relay.transport_command(kFullScreen);
  relay.show_view(kPlayerView);
  relay.prepare_next_episode();
  relay.step_episode(Direction::Previous);
  relay.close_web_view();
  relay.close_tv_view();
  relay.press_window_button(kPlayerTab);
  relay.select_tab(kEpisodesTab);
  relay.set_on_top(true);
  relay.leave_compact();
  relay.tray_balloon("hi");
  relay.popup_menu("main");
  relay.quit();

  using Log = std::vector<std::string>;
  // Per these expectations, show_view belongs to the transport part, not the window part.
  EXPECT_EQ(transport.log, (Log{"transport_command full_screen", "show_view player_view"}));
  EXPECT_EQ(episodes.log, (Log{"prepare_next_episode", "step_episode previous"}));
  EXPECT_EQ(panes.log, (Log{"close_web_view", "close_tv_view"}));
  EXPECT_EQ(window.log,
            (Log{"press_window_button player_tab", "select_tab episodes_tab", "set_on_top 1", "leave_compact", "balloon hi",
                 "popup main"}));
  EXPECT_EQ(quit.log, (Log{"quit"}));
}

}  // namespace
}  // namespace morvel::testing
