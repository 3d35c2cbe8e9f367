#pragma once
#include <string>

namespace morvel {

// An advertising slot: not enabled, its page failed (it stays off for the
// run), or enabled by the server.
enum class AdSlot { Off, Failed, Enabled };

// State of the panes and the advertising slots they host.
struct PaneState {
  bool catalog_failed = false;   // while the catalog shows its error picture
  AdSlot pause_ad_slot = AdSlot::Off;    // pause-time slot
  AdSlot player_ad_slot = AdSlot::Off;   // stop-time slot
  // The open:// link of the network-list entry right-clicked last.
  std::string selected_link;
  // True while a catalog link's lookup waits for the server: the status line
  // keeps saying so meanwhile.
  bool lookup_waiting = false;
};

}  // namespace morvel
