#pragma once
#include <gtest/gtest.h>

#include <string>

#include "panes/pane_roster.h"
#include "tests/fakes/window_harness.h"

namespace morvel::testing {

// The panes wired as the main window wires them, against fakes; the network
// list is the list shown in the side panel unless a test says otherwise.
class PanesTest : public ::testing::Test {
protected:
  PanesTest() {
    h.parts.pane_commands = &roster;
    roster.connect();
  }

  // A link clicked in pane n, then the main loop runs until nothing more is
  // due (navigations asked for, server replies); true when it was cancelled.
  bool click(int pane, const std::string& url) {
    const bool cancelled = h.web(pane).click(url);
    h.run();
    return cancelled;
  }
  void show_local_list() { h.ui.side_footer_label.caption = "∴ 清空列表"; }
  std::string server(const std::string& path) const { return std::string(h.kServer) + path; }

  WindowHarness h;
  PaneRoster roster{h.parts};
};

}  // namespace morvel::testing
