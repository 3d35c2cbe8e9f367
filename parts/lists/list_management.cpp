#include "parts/lists/list_management.h"

#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/engine/download_folder.h"
#include "parts/lists/download_files.h"
#include "parts/lists/list_files.h"
#include "ports/dialogs.h"
#include "ports/shell_launcher.h"
#include "contracts/commands.h"
#include "contracts/pane_state.h"
#include "contracts/window_ids.h"

namespace morvel {

namespace {

constexpr const char* kTitle = "提示：";
constexpr const char* kCrLf = "\r\n";

bool local_list_shown(const ShellState& shell) { return shell.side_tab == kLocalListTab; }

// The 1-based line of a list holding exactly `entry`; 0 when none does.
int line_of(const ListFiles& lists, const std::string& list, const std::string& entry) {
  // Only the lines the page shows are searched, so a task pushed beyond them is not found and
  // gives 0.
  const auto lines = lists.list_lines(list);
  if (!lines) return 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if ((*lines)[i] == entry) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

ListManagement::ListManagement(Deps deps) : deps_(deps) {}

bool ListManagement::menu_click(const std::string& item) {
  if (item == "delete_download") {
    delete_selected_download();
  } else if (item == "clear_tasks") {
    clear_task_list();
  } else if (item == "download_folder") {
    show_download_folder();
  } else {
    return false;
  }
  return true;
}

void ListManagement::side_footer_click() {
  // While the network list is shown, the footer opens the menu and clears nothing.
  if (!local_list_shown(deps_.shell_state)) {
    deps_.window.popup_menu("list");
    return;
  }
  if (!deps_.dialogs.ask_yes_no("确定要删除全部[本地播放]列表吗？", kTitle)) return;
  // Clearing never creates a missing list file.
  if (file_exists(deps_.lists.path_of(kLocalList))) deps_.lists.list_clear(kLocalList);
}

void ListManagement::clear_task_list() {
  // Does nothing while the local list is shown, so it only clears the network list the user is
  // looking at.
  if (local_list_shown(deps_.shell_state)) return;
  if (!deps_.dialogs.ask_yes_no("确定要删除全部[网络任务]列表吗？", kTitle)) return;
  if (file_exists(deps_.lists.path_of(kNetList))) deps_.lists.list_clear(kNetList);
}

void ListManagement::show_download_folder() {
  const std::string folder = download_folder(deps_.config_file, deps_.engine_dir);
  // When show_folder returns false because dir_list failed, the message naming the folder is shown
  // instead.
  if (!show_folder(folder)) deps_.dialogs.message("路径" + folder + "还没有任何影片。", kTitle);
}

bool ListManagement::show_folder(const std::string& folder) {
  std::vector<std::string> names;
  // The listed names are not used; only the result of dir_list decides whether the folder is
  // opened.
  if (!dir_list(folder, "*.*", names)) return false;
  if (deps_.shell_state.on_top) deps_.window.set_on_top(false);
  deps_.shell.open_folder(folder);
  return true;
}

void ListManagement::delete_selected_download() {
  const std::string& href = deps_.panes.selected_link;
  // A link without "//" is not a task link, so nothing happens.
  if (!contains(href, "//")) return;
  std::string number = replace_all(replace_all(href, "open://", ""), "delk://", "");
  if (!number.empty() && number.back() == '/') number.pop_back();
  if (!file_exists(deps_.lists.path_of(kNetList))) return;

  const int line = int_or_zero(number);
  const std::string entry = deps_.lists.list_line(kNetList, line);
  const std::string prefix = task_download_prefix(entry);
  // Without a file prefix, only the row is removed, at its original number, and the user is not
  // asked.
  if (prefix.empty()) {
    deps_.web_panes[kTaskListPane]->load("delk://" + number);
    return;
  }
  const std::string folder = download_folder(deps_.config_file, deps_.engine_dir);
  const std::vector<std::string> matched = files_with_prefix(folder, prefix);
  // When no file matches, no question is asked and the task is still removed below.
  if (!matched.empty()) {
    std::string question = "确定要删除 [" + folder + "] 下面的这些文件吗？" + kCrLf + kCrLf;
    for (const std::string& name : matched) question += name + kCrLf;
    if (!deps_.dialogs.ask_yes_no(question, kTitle)) {
      // Declining the deletion opens the folder instead, and the task row is still removed below.
      show_folder(folder);
    } else if (!delete_files(folder, matched)) {
      // Some file was left behind, for example one that is still in use; the task is removed
      // anyway.
      deps_.window.tray_balloon("部分文件可能正在使用中，未删除成功！请手动删除！");
    }
  }
  remove_task(number, line, entry);
}

void ListManagement::remove_task(const std::string& number, int line, const std::string& entry) {
  // The question let other events run: a task recorded meanwhile moves the
  // lines down, and the task asked about must be the one removed.
  if (deps_.lists.list_line(kNetList, line) == entry) {
    // The line is unchanged, so the original number is loaded as it was given.
    deps_.web_panes[kTaskListPane]->load("delk://" + number);
  } else if (const int now = line_of(deps_.lists, kNetList, entry); now > 0) {
    // The task has moved, so its current line is used; when it is no longer among the shown lines,
    // nothing is removed.
    deps_.web_panes[kTaskListPane]->load("delk://" + std::to_string(now));
  }
}

}  // namespace morvel
