/*
 * Opens the items named on a command line or dropped on the window, in the player. receive brings
 * the window forward and passes a second start's text to open_items. open_items sends a text with
 * one item per line through open_dropped and a single item through open_in_player; both end in
 * open_command, which plays the item and adds it to the local play list.
 */
#include "app/hand_off.h"

#include "common/paths.h"
#include "common/text.h"
#include "lists/list_files.h"
#include "platform/player.h"
#include "platform/timer.h"
#include "playback/new_item.h"
#include "playback/play_run.h"
#include "shell/status_strip.h"
#include "shell/window_model.h"
#include "window/playback_state.h"

namespace morvel {

namespace {

// Strips every double quote and one trailing slash, so "\"/home/u/a b/\"" becomes "/home/u/a b".
std::string item_text(const std::string& command) {
  std::string text = replace_all(command, "\"", "");
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

HandOff::HandOff(const Deps& deps) : deps_(deps) {}

void HandOff::receive(const std::string& command) {
  deps_.engine_check_timer.set_enabled(true);
  WindowModel& ui = deps_.ui;
  ui.shown = true;
  ui.minimized = false;
  call(deps_.hooks.present);
  if (command.empty()) return;
  open_items(command);
}

void HandOff::open_items(const std::string& command) {
  // Only a text with a line break is treated as a list; a single path containing blanks still
  // opens as one item.
  if (contains(command, "\n")) {
    open_dropped(dropped_items(command));
  } else {
    open_in_player(command);
  }
}

void HandOff::open_in_player(const std::string& command) {
  if (deps_.ui.compact_kind != 0) deps_.window.leave_compact();
  deps_.window.press_window_button(kPlayerTab);
  open_command(command);
}

void HandOff::open_dropped(const std::vector<std::string>& items) {
  std::vector<std::string> paths;
  for (const std::string& item : items) {
    std::string path = path_of_file_uri(trim(item));
    if (!path.empty()) paths.push_back(std::move(path));
  }
  // Items that yield no path are skipped; if none are left, nothing opens.
  if (paths.empty()) return;
  // Items that join the list together play one after another.
  start_run(deps_.playback, paths);
  // The list is newest first: the rest go in from the last, and the playing
  // item lands on top of them.
  for (std::size_t i = paths.size(); i-- > 1;) {
    deps_.lists.local_add(file_part(paths[i]), paths[i], 0);
  }
  open_in_player(paths.front());
}

void HandOff::open_command(const std::string& command) {
  // The item plays in the player view, whichever start brought it: without
  // it the transport, the keys and the quit would ignore the playing item.
  deps_.transport.show_view(kPlayerView);
  const std::string text = item_text(command);
  deps_.player.set_url(text);
  deps_.player.play();
  if (!deps_.monitor_timer.enabled()) deps_.monitor_timer.set_enabled(true);

  const std::string name = file_part(text);
  show_now_playing(deps_.ui, cut_width(name, 30));

  deps_.lists.local_add(name, text, 0);
  start_new_item(deps_.playback, 2, text);
  deps_.window.press_window_button(kPlayerTab);
  deps_.window.press_window_button(kLocalListTab);
}

std::vector<std::string> dropped_items(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // Each line is cut at '\n' or at the end of the text, then trimmed, so "a\n#c\n b " gives "a"
  // and "b".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trim(std::string_view(text).substr(start, end - start));
    if (!line.empty() && line.front() != '#') items.emplace_back(line);
    start = end + 1;
  }
  return items;
}

std::string absolute_item(const std::string& command, const std::string& start_folder) {
  const std::string text = item_text(command);
  // The command comes back unchanged, quotes included, when there is nothing to join or no folder
  // to join it to.
  if (text.empty() || contains(text, "://") || is_absolute_path(text) || start_folder.empty()) {
    return command;
  }
  const std::string path = join_path(start_folder, text);
  // A joined path that holds a blank is quoted again, and item_text removes those quotes when the
  // item plays.
  return contains(path, " ") ? "\"" + path + "\"" : path;
}

}  // namespace morvel
