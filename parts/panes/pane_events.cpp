/*
 * Turns pane events into changes of the shared PaneState and into program menus: load and error
 * events set what the catalog shows and mark advertisement slots failed, and a right click picks a
 * menu by the pane it came from.
 */
#include "parts/panes/pane_events.h"

#include "common/text.h"
#include "parts/panes/links.h"
#include "ports/player.h"
#include "contracts/commands.h"
#include "contracts/pane_state.h"

namespace morvel {

PaneEvents::PaneEvents(Deps deps) : deps_(deps) {}

void PaneEvents::catalog_loaded() {
  if (!deps_.panes.catalog_failed) deps_.panes.catalog = CatalogShows::Page;
}

void PaneEvents::catalog_failed(const std::string& url) {
  // A failing address that does not contain the server text, such as another site's page inside
  // the catalog, leaves the catalog showing.
  if (!contains(url, deps_.server)) return;
  deps_.panes.catalog = CatalogShows::Error;
  deps_.panes.catalog_failed = true;
}

void PaneEvents::pause_ad_failed() { deps_.panes.pause_ad_slot = AdSlot::Failed; }

void PaneEvents::stop_ad_failed() {
  deps_.panes.player_ad_slot = AdSlot::Failed;
}

void PaneEvents::context_menu(int pane, const std::string& href) {
  switch (pane) {
    case kCatalogPane:
      deps_.window.popup_menu("catalog");
      break;
    case kTaskListPane:
      if (contains(href, kOpenScheme)) {
        deps_.panes.selected_link = href;
        deps_.window.popup_menu("list_entry");
      }
      break;
    case kPauseAdPane:
      if (!deps_.player.url().empty()) deps_.window.popup_menu("player");
      break;
    default:
      break;
  }
}

}  // namespace morvel
