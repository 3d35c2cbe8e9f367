/*
 * Handles the before-navigate step of the watched panes by sending each link to the handler for
 * its pane. Each recognised link goes through run(), which sets cancel and marks the link's Action
 * bit in running_ while the work runs. Work often navigates another pane, whose handler runs
 * inside this one. A link of a kind already marked further up that chain is cancelled but not
 * acted on.
 */
#include "panes/link_protocol.h"

#include "app/server_address.h"
#include "common/text.h"
#include "panes/catalog_links.h"
#include "panes/end_signal.h"
#include "panes/links.h"
#include "panes/list_links.h"

namespace morvel {

namespace {

// Removes kTvScheme from the link and passes the rest to pane 10's TV page as its query, then
// shows the TV block.
void open_tv_channel(WindowParts& parts, const std::string& url) {
  parts.web[10]->Navigate(parts.server + "tv/zevuvo.htm?" + replace_all(url, kTvScheme, ""));
  parts.ui->gtv.visible = true;
  parts.transport->view_set(3);
}

}  // namespace

LinkProtocol::LinkProtocol(WindowParts& parts) : parts_(parts) {}

// Panes 1–5 and 11 are the ones that get a before_navigate handler from PaneRoster::connect.
bool LinkProtocol::watches(int pane) {
  switch (pane) {
    case 1: case 2: case 3: case 4: case 5: case 11:
      return true;
    default:
      return false;
  }
}

template <class Work>
void LinkProtocol::run(Action action, bool& cancel, Work&& work) {
  // Cancel is set before the re-entrancy check, so a dropped duplicate is still kept from loading.
  cancel = true;
  if (running_ & action) return;
  // The guard clears the action's bit when run() returns or when work throws, so a failed handler
  // cannot block its kind for good.
  struct Running {
    unsigned& set;
    Action action;
    ~Running() { set &= ~static_cast<unsigned>(action); }
  } running{running_, action};
  running_ |= action;
  work();
}

void LinkProtocol::before_navigate(int pane, const std::string& url, bool& cancel) {
  // The caller's text may be state that the handling changes (a prepared
  // next-episode link): work on a copy.
  const std::string link = url;
  switch (pane) {
    case 1: catalog(link, cancel); break;
    case 2: web_player(link, cancel); break;
    case 3: task_list(link, cancel); break;
    case 4: local_list(link, cancel); break;
    case 5: episode_pane(link, cancel); break;
    case 11: tv_list(link, cancel); break;
    default: break;
  }
}

void LinkProtocol::catalog(const std::string& url, bool& cancel) {
  if (contains(url, kLookupScheme)) {
    run(kLookup, cancel, [&] { look_up_episode(parts_, url); });
  } else if (contains(url, kPlayScheme)) {
    run(kPlay, cancel, [&] { play_episode(parts_, url); });
  }
}

void LinkProtocol::episode_pane(const std::string& url, bool& cancel) {
  if (contains(url, kLookupScheme) || contains(url, kPlayScheme)) {
    // Pane 1's handler takes the link through catalog(). The separate kFromEpisodePane bit keeps
    // the inner kLookup or kPlay step from being blocked.
    run(kFromEpisodePane, cancel, [&] { parts_.web[1]->Navigate2(url); });
  }
}

void LinkProtocol::local_list(const std::string& url, bool& cancel) {
  // Pane 3's handler, task_list, performs the delete; pane 4 is reloaded afterwards to show the
  // changed list.
  if (url.starts_with(kDeleteScheme)) {
    run(kFromLocalPane, cancel, [&] {
      parts_.web[3]->Navigate(url);
      parts_.web[4]->Refresh();
    });
  } else if (url.starts_with(kOpenScheme)) {
    run(kFromLocalPane, cancel, [&] { parts_.web[3]->Navigate(url); });
  }
}

void LinkProtocol::task_list(const std::string& url, bool& cancel) {
  if (url.starts_with(kDeleteScheme)) {
    run(kDelete, cancel, [&] { delete_entry(parts_, url); });
  } else if (url.starts_with(kOpenScheme)) {
    run(kOpen, cancel, [&] { open_entry(parts_, url); });
  }
}

void LinkProtocol::tv_list(const std::string& url, bool& cancel) {
  if (url.starts_with(kTvScheme)) run(kTv, cancel, [&] { open_tv_channel(parts_, url); });
}

void LinkProtocol::web_player(const std::string& url, bool& cancel) {
  if (contains(url, kEndSignalPrefix)) run(kEnd, cancel, [&] { on_end_signal(parts_); });
}

}  // namespace morvel
