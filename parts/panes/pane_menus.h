#pragma once
#include <string>

#include "ports/web_pane.h"

namespace morvel {

class ShellLauncher;
struct PaneState;

// The content server's site root ("scheme://host/") when the server is an
// http(s) address; "" otherwise, so nothing else is handed to the desktop.
std::string site_root(const std::string& server);

// The menu items that act on panes: the catalog menu "catalog" (back, forward,
// reload, copy, paste, home), "播放选定" and "删除任务" of the list entry menu
// "list_entry", and "官方主页" of the main menu.
class PaneMenus {
public:
  PaneMenus(const WebPanes& web_panes, const PaneState& panes, ShellLauncher& shell,
            const std::string& server);

  // Runs the item's command; false for an item these menus do not own
  // ("删除下载" and the list menu "list" belong to list management).
  bool click(const std::string& item);

  // "播放选定" and "删除任务": play or delete the entry right-clicked last in
  // the network task list.
  void play_selected_entry();
  void delete_selected_entry();

private:
  void selected_entry(const char* scheme);

  const WebPanes& web_panes_;
  const PaneState& panes_;
  ShellLauncher& shell_;
  const std::string& server_;
};

}  // namespace morvel
