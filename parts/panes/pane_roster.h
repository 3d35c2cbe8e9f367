#pragma once
#include <array>
#include <memory>
#include <string>

#include "parts/panes/link_protocol.h"
#include "parts/panes/pane_events.h"
#include "parts/panes/pane_menus.h"
#include "parts/panes/watched_pane.h"
#include "ports/web_pane.h"
#include "contracts/commands.h"
#include "contracts/window_ids.h"

namespace morvel {

class Dialogs;
class EventPump;
class Fetcher;
class ListFiles;
class Player;
class ProcessTable;
class ShellLauncher;
class Timer;
class StatusText;
struct PaneState;
struct PlaybackState;
struct ShellState;
class FootBar;

// The main window's eleven panes: their events, their first pages, the
// buttons that reset them and the menu items that act on them.
//
// At load the window calls connect() and then load_first_pages(); it routes
// menu item clicks through menu_click() and the loading box's picture to
// retry_catalog().
class PaneRoster : public PaneCommands {
public:
  struct Deps {
    // The window's pane set, shared with every part that navigates a pane.
    WebPanes& web_panes;
    Player& player;
    Fetcher& inet;
    Dialogs& dialogs;
    ShellLauncher& shell;
    ProcessTable& processes;
    EventPump& pump;
    FootBar& foot_bar;   // the play strip a closed web view resets
    const ShellState& shell_state;   // the selected side tab
    StatusText& status;
    PlaybackState& playback;
    PaneState& panes;
    ListFiles& lists;
    Timer& monitor_timer;
    const std::string& app_folder;
    const std::string& config_file;
    const std::string& server;
    std::string& engine_dir;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit PaneRoster(Deps deps);

  // Gives every pane of web_panes its handlers: links, silent script errors,
  // catalog loading and failure, failed advertisement slots, right clicks.
  // web_panes then holds the panes as the link protocol watches them, so
  // that every part's navigations are seen.
  void connect();
  // Resets the pane state and sends the panes to their first pages in the
  // window's order, then gives the player its advertising page.
  void load_first_pages();

  // The statistics beacon's page (the first page of its pane).
  std::string beacon_address() const;

  void close_web_view() override;  // close the web view
  void clear_episode_list() override;
  void close_tv_view() override;  // close the TV view
  void retry_catalog();           // retry the catalog after a failure

  // A menu item of "catalog", "list_entry" or the main menu; false when the item
  // belongs elsewhere.
  bool menu_click(const std::string& item) { return menus_.click(item); }

private:
  Deps deps_;
  std::array<std::unique_ptr<WatchedPane>, kPaneCount + 1> watched_;
  LinkProtocol links_;
  PaneEvents events_;
  PaneMenus menus_;
};

}  // namespace morvel
