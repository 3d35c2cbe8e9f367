#pragma once
#include <gtest/gtest.h>

#include <string>

#include "parts/panes/pane_roster.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"
#include "contracts/command_relay.h"

namespace morvel::testing {

// The panes wired as the main window wires them, against fakes; the network
// list is the list shown in the side panel unless a test says otherwise.
class PanesTest : public ::testing::Test {
protected:
  PanesTest() { roster.connect(); }

  // A link clicked in pane n, then the main loop runs until nothing more is
  // due (navigations asked for, server replies); true when it was cancelled.
  bool click(int pane, const std::string& url) {
    const bool cancelled = h.web(pane).click(url);
    h.run();
    return cancelled;
  }
  void show_local_list() { h.shell_state.side_tab = kLocalListTab; }
  std::string server(const std::string& path) const { return std::string(h.kServer) + path; }

  // The roster's commands to the other parts go through a relay, as in the
  // window: to the harness's recorder unless a test binds its own.
  static CommandRelay recorded(RecordingParts& rec) {
    CommandRelay relay;
    relay.bind(static_cast<TransportCommands&>(rec));
    relay.bind(static_cast<WindowCommands&>(rec));
    return relay;
  }

  WindowHarness h;
  CommandRelay commands = recorded(h.rec);
  PaneRoster roster{roster_deps(h, commands, commands)};
};

}  // namespace morvel::testing
