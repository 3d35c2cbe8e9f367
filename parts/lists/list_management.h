#pragma once
#include <string>

#include "ports/web_pane.h"
#include "parts/shell/shell_state.h"

namespace morvel {

class Dialogs;
class ListFiles;
class ShellLauncher;
class WindowCommands;
struct PaneState;

// The side panel's list commands: clearing a whole list, deleting a network
// task together with the engine's files of its video, and showing the
// download folder. The footer label `side_footer_label` opens them for the list
// whose side tab is selected. "播放选定"
// and "删除任务" of the entry menu belong to the panes' menus.
class ListManagement {
public:
  struct Deps {
    const WebPanes& web_panes;
    const ShellState& shell_state;   // the selected side tab; opening a folder takes the window off the top
    const PaneState& panes;
    ListFiles& lists;
    Dialogs& dialogs;
    ShellLauncher& shell;
    const std::string& config_file;
    std::string& engine_dir;   // "" while unknown; taken from the configuration here
    WindowCommands& window;
  };
  explicit ListManagement(Deps deps);

  // A click on `side_footer_label`: asks to clear the local play list while it is shown,
  // else pops up the list menu "list".
  void side_footer_click();
  // "delete_download", "clear_tasks" and "download_folder"; false for any other item.
  bool menu_click(const std::string& item);

  void clear_task_list();  // "删除任务列表": clears the network task list
  void show_download_folder();  // "管理下载文件": shows the download folder
  void delete_selected_download();    // "删除下载": deletes the selected task and its files

private:
  // Shows a folder that holds files in the file manager, taking the window off
  // top first so that it does not hide it; false for an empty folder.
  bool show_folder(const std::string& folder);
  // Removes the task that was on line `line` when the command began.
  void remove_task(const std::string& number, int line, const std::string& entry);

  Deps deps_;
};

}  // namespace morvel
