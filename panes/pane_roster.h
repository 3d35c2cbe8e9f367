#pragma once
#include <array>
#include <memory>
#include <string>

#include "panes/link_protocol.h"
#include "panes/pane_events.h"
#include "panes/pane_menus.h"
#include "panes/watched_pane.h"
#include "shell/window_model.h"
#include "window/window_parts.h"

namespace morvel {

// The main window's eleven panes: their events, their first pages, the
// buttons that reset them and the menu items that act on them.
//
// At load the window calls connect() and then load_first_pages(); it routes
// menu item clicks through menu_click() and the loading box's picture to
// retry_catalog().
class PaneRoster : public PaneCommands {
public:
  explicit PaneRoster(WindowParts& parts);

  // Gives every pane of parts.web_panes its handlers: links, silent script errors,
  // catalog loading and failure, failed advertisement slots, right clicks.
  // parts.web_panes then holds the panes as the link protocol watches them, so
  // that every part's navigations are seen.
  void connect();
  // Resets the pane state and sends the panes to their first pages in the
  // window's order, then gives the player its advertising page.
  void load_first_pages();

  void close_web_view() override;  // close the web view
  void close_tv_view() override;  // close the TV view
  void retry_catalog();           // retry the catalog after a failure

  // A menu item of "catalog", "list_entry" or the main menu; false when the item
  // belongs elsewhere.
  bool menu_click(const std::string& item) { return menus_.click(item); }

private:
  WindowParts& parts_;
  std::array<std::unique_ptr<WatchedPane>, kPaneCount + 1> watched_;
  LinkProtocol links_;
  PaneEvents events_;
  PaneMenus menus_;
};

}  // namespace morvel
