#include "parts/app/hand_off.h"

#include "parts/app/hand_off_message.h"
#include "common/paths.h"
#include "common/text.h"
#include "parts/lists/list_files.h"
#include "ports/player.h"
#include "ports/timer.h"
#include "parts/playback/new_item.h"
#include "parts/playback/play_run.h"
#include "contracts/playback_state.h"

namespace morvel {

std::string item_text(std::string_view command) {
  std::string text = replace_all(command, "\"", "");
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

HandOff::HandOff(const Deps& deps) : deps_(deps) {}

HandOffAnswer HandOff::receive(const std::string& text) {
  const HandOffMessage message = read_hand_off_text(text);
  deps_.engine_check_timer.set_enabled(true);
  deps_.window.present_window();
  if (!message.startup_id.empty() || !message.activation_token.empty()) {
    call(deps_.hooks.complete_startup, message.startup_id, message.activation_token);
  }
  return open_list(message.items) ? HandOffAnswer::Taken : HandOffAnswer::NotRecorded;
}

bool HandOff::open_in_player(const std::string& command) {
  if (deps_.shell_state.compact != CompactMode::Off) deps_.window.leave_compact();
  deps_.window.select_tab(kPlayerTab);
  return open_command(command);
}

void HandOff::open_dropped(const std::vector<std::string>& items) {
  std::vector<std::string> paths;
  for (const std::string& item : items) {
    std::string path = path_of_file_uri(trim(item));
    if (!path.empty()) paths.push_back(std::move(path));
  }
  open_list(paths);
}

bool HandOff::open_list(const std::vector<std::string>& items) {
  if (items.empty()) return true;
  // Items that join the list together play one after another, by the key
  // each gets as it plays.
  std::vector<std::string> run;
  for (const std::string& item : items) run.push_back(item_text(item));
  start_run(deps_.playback, run);
  // The list is newest first: the rest go in from the last, and the playing
  // item lands on top of them.
  bool recorded = true;
  for (std::size_t i = items.size(); i-- > 1;) {
    recorded = deps_.lists.local_add(file_part(items[i]), items[i], 0) && recorded;
  }
  return open_in_player(items.front()) && recorded;
}

bool HandOff::open_command(const std::string& command) {
  // The item plays in the player view, whichever start brought it: without
  // it the transport, the keys and the quit would ignore the playing item.
  deps_.transport.show_view(kPlayerView);
  const std::string text = item_text(command);
  deps_.player.set_url(text);
  deps_.player.play();
  if (!deps_.monitor_timer.enabled()) deps_.monitor_timer.set_enabled(true);

  const std::string name = file_part(text);
  deps_.playback.now_playing.start(name);

  const bool recorded = deps_.lists.local_add(name, text, 0);
  deps_.panes.clear_episode_list();
  start_new_item(deps_.playback, ItemList::Local, text);
  deps_.window.select_tab(kPlayerTab);
  deps_.window.select_tab(kLocalListTab);
  return recorded;
}

std::vector<std::string> dropped_items(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trim(std::string_view(text).substr(start, end - start));
    if (!line.empty() && line.front() != '#') items.emplace_back(line);
    start = end + 1;
  }
  return items;
}


}  // namespace morvel
