#pragma once
#include <string>

namespace morvel {

// An advertising slot: not enabled, its page failed (it stays off for the
// run), or enabled by the server.
enum class AdSlot { Off, Failed, Enabled };

// What the catalog page shows: the loading picture until its first page
// loaded, the page, or the error picture after a failed page (until a page
// loads again after a retry).
enum class CatalogShows { Loading, Page, Error };

// State of the panes and the advertising slots they host.
struct PaneState {
  // From a failed page to the retry: a page loading meanwhile does not show.
  bool catalog_failed = false;
  AdSlot pause_ad_slot = AdSlot::Off;    // pause-time slot
  AdSlot player_ad_slot = AdSlot::Off;   // stop-time slot
  // The open:// link of the network-list entry right-clicked last.
  std::string selected_link;
  CatalogShows catalog = CatalogShows::Loading;
};

}  // namespace morvel
