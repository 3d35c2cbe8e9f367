/*
 * Reacts to pane events by updating the window model and the shared pane state. It shows the
 * catalog once it loads, records failures of the catalog and advertisement panes, and opens the
 * context menu that belongs to the pane that was right-clicked.
 */
#include "panes/pane_events.h"

#include "common/text.h"
#include "panes/links.h"
#include "platform/player.h"
#include "shell/window_model.h"
#include "window/commands.h"
#include "window/pane_state.h"

namespace morvel {

PaneEvents::PaneEvents(Deps deps) : deps_(deps) {}

void PaneEvents::catalog_loaded() {
  WindowModel& ui = deps_.ui;
  // Once a failure is recorded, a later completion does not bring the box back; only retry_catalog
  // clears the flag.
  if (!deps_.panes.catalog_failed && !ui.catalog_box.visible) {
    ui.catalog_box.visible = true;
    ui.catalog_loading.visible = false;
  }
}

void PaneEvents::catalog_failed(const std::string& url) {
  // Errors for addresses outside the server, such as an outside resource, leave the catalog as it
  // is.
  if (!contains(url, deps_.server)) return;
  deps_.ui.catalog_box.visible = false;
  deps_.ui.loading_picture.picture = "load_error";
  deps_.ui.catalog_loading.visible = true;
  deps_.panes.catalog_failed = true;
}

void PaneEvents::pause_ad_failed() {
  deps_.ui.pause_ad_box.visible = false;
  deps_.ui.pause_picture.visible = true;
  deps_.panes.pause_ad_slot = AdSlot::Failed;
}

void PaneEvents::stop_ad_failed() {
  deps_.ui.player_ad_box.visible = false;
  deps_.panes.player_ad_slot = AdSlot::Failed;
}

void PaneEvents::context_menu(int pane, const std::string& href) {
  switch (pane) {
    case kCatalogPane:
      deps_.window.popup_menu("catalog");
      break;
    case kTaskListPane:
      // Only open links get a menu; the href is kept in selected_link for the item chosen from it.
      if (contains(href, kOpenScheme)) {
        deps_.panes.selected_link = href;
        deps_.window.popup_menu("list_entry");
      }
      break;
    case kPauseAdPane:
      // The player menu appears only while the player has an item loaded.
      if (!deps_.player.url().empty()) deps_.window.popup_menu("player");
      break;
    default:
      break;
  }
}

}  // namespace morvel
