#pragma once
#include <string>

namespace morvel {

// State of the panes and the advertising slots they host.
struct PaneState {
  int catalog_failed = 0;    // 1 while the catalog shows its error picture
  // Slots: 0 not enabled, 1 the slot's page failed, 2 enabled by the server.
  int pause_ad_slot = 0;  // pause-time slot
  int player_ad_slot = 0;   // stop-time slot
  // The open:// link of the network-list entry right-clicked last.
  std::string selected_link;
  // True while a catalog link's lookup waits for the server: the status line
  // keeps saying so meanwhile.
  bool lookup_waiting = false;
};

}  // namespace morvel
