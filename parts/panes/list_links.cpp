#include "parts/panes/list_links.h"

#include <vector>

#include "common/js_escape.h"
#include "common/library_ports.h"
#include "common/paths.h"
#include "common/server_address.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/lists/list_files.h"
#include "parts/lists/local_record.h"
#include "parts/panes/episode_list.h"
#include "parts/panes/links.h"
#include "parts/panes/play_start.h"
#include "ports/dialogs.h"
#include "parts/shell/shell_state.h"
#include "contracts/commands.h"
#include "contracts/playback_state.h"
#include "contracts/window_ids.h"

namespace morvel {

using namespace std::string_literals;  // "0"s: see PlaybackState

namespace {

// Text of a stored line for the user's eyes: a line is decoded by itself.
std::string shown(const std::string& stored) { return js_unescape(decode_line(stored)); }

// A row recorded from the window's own library plays at the port the library
// has now: the port may have changed since (taken by another program at a
// start), the episode's identity in the address did not.
std::string address_now(const std::string& recorded, const std::string& server,
                        const std::string& config_file) {
  if (!configured_server_url(config_file).empty()) return recorded;   // another server serves
  const std::size_t slash = config_file.rfind('/');
  const std::string app_folder = slash == std::string::npos ? "." : config_file.substr(0, slash);
  return own_library_address(recorded, server, library_ports(app_folder));
}

}  // namespace

ListLinks::ListLinks(Deps deps) : deps_(deps) {}

std::vector<std::string> ListLinks::reread(const std::string& list, int line,
                                           const std::vector<std::string>& before, std::size_t key) {
  std::vector<std::string> now = split(deps_.lists.list_line(list, line), "|");
  return field(now, key) == field(before, key) ? now : before;
}

void ListLinks::open_local(int line, const std::string& entry) {
  LocalRecord record = parse_local_record(entry);
  const std::string path = record.path;
  std::string stored = entry;
  deps_.transport.show_view(kPlayerView);
  // The stop of the item played so far may have just stored this record's position.
  if (std::string now = deps_.lists.list_line(kLocalList, line);
      parse_local_record(now).path == path) {
    record = parse_local_record(now);
    stored = std::move(now);
  }
  // An address has no file to look for; it plays like any path.
  if (!contains(path, "://") && !file_exists(path)) {
    deps_.dialogs.message(path + "不存在!", "提示：");
    // The message box lets other events run: delete only what was asked about.
    if (deps_.lists.list_line(kLocalList, line) == stored) deps_.lists.list_del(kLocalList, line);
    return;
  }
  deps_.start.play_on_player(path);
  clear_episode_list(deps_.web_panes);   // a local item belongs to no title
  deps_.playback.now_playing.start(shown(record.name));
  PlaybackState& pb = deps_.playback;
  pb.resume_done = false;
  pb.resume_pos = int_or_zero(record.position);
  pb.forget_next_episode();
  pb.ep_key = "0"s;
  pb.ep_address.clear();
  pb.next_busy = false;
  pb.item_key = path;
  pb.item_src = ItemList::Local;
}

void ListLinks::open_task(int line, const std::string& entry) {
  std::vector<std::string> f = split(entry, "|");
  const std::string id = field(f, 0), title = field(f, 1), name = field(f, 2),
                    address = field(f, 3), source = field(f, 4), episode = field(f, 5);
  PlaybackState& pb = deps_.playback;
  if (contains(address, "qvod")) {
    deps_.transport.show_view(kPlayerView);
    f = reread(kNetList, line, f, 0);
    deps_.start.start_transfer_engine(false);
    deps_.start.play_on_player(address_now(js_unescape(address), deps_.server, deps_.config_file));
    pb.now_playing.start(shown(title) + "-" + shown(name));
    pb.resume_done = false;
    pb.resume_pos = int_or_zero(field(f, 6));
    show_episode_list(deps_.web_panes, deps_.server, id, source, episode, title);
    pb.ep_key = episode_key(id, source, episode, title);
    pb.ep_address = js_unescape(address);
    pb.forget_next_episode();
    pb.next_busy = false;
    pb.item_key = numeric_key(id);
  } else {
    // The episode page starts the episode in the web player itself.
    deps_.transport.show_view(kWebView);
    pb.item_key = "0"s;
    deps_.web_panes[kEpisodesPane]->load(
        episode_page(deps_.server, id, source, episode, title, source + episode));
  }
  pb.item_src = ItemList::NetTasks;
  deps_.window.select_tab(kEpisodesTab);
}

const char* shown_list(const ShellState& shell) {
  return shell.side_tab == kLocalListTab ? kLocalList : kNetList;
}

void ListLinks::open_entry(const std::string& url) {
  const auto line = open_line(url);
  if (!line) return;
  const std::string list = shown_list(deps_.shell_state);
  const std::string entry = deps_.lists.list_line(list, *line);
  if (!contains(entry, "|")) return;
  if (list == kLocalList) {
    open_local(*line, entry);
  } else {
    open_task(*line, entry);
  }
}

void ListLinks::delete_entry(const std::string& url) {
  const auto line = delete_line(url);
  if (!line) return;
  deps_.lists.list_del(shown_list(deps_.shell_state), *line);
  if (deps_.playback.item_src != ItemList::NetTasks) deps_.web_panes[kEpisodesPane]->reload();
}

}  // namespace morvel
