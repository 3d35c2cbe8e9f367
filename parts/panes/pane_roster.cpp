/*
 * Builds the link protocol, pane events and pane menus from one set of dependencies and wires them
 * to the window's web panes. connect wraps each existing pane in a WatchedPane, which reports
 * navigations to the link protocol, and puts the wrapper into the shared pane set before
 * installing per-pane handlers. load_first_pages resets the pane state and loads each pane's start
 * page. The close and retry commands reset PlaybackState or PaneState before navigating.
 */
#include "parts/panes/pane_roster.h"

#include "parts/panes/episode_list.h"

#include "common/config_keys.h"
#include "common/paths.h"
#include "ports/event_pump.h"
#include "ports/player.h"
#include "parts/shell/foot_bar.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"

namespace morvel {

namespace {

constexpr const char* kPauseAdPage = "js/ads/qvodad.html";
constexpr const char* kTvStartPage = "tv/ad.htm";

}  // namespace

PaneRoster::PaneRoster(Deps deps)
    : deps_(deps),
      links_(LinkProtocol::Deps{.web_panes = deps.web_panes,
                                .player = deps.player,
                                .inet = deps.inet,
                                .dialogs = deps.dialogs,
                                .shell = deps.shell,
                                .processes = deps.processes,
                                .shell_state = deps.shell_state,
                                .status = deps.status,
                                .playback = deps.playback,
                                .panes = deps.panes,
                                .lists = deps.lists,
                                .monitor_timer = deps.monitor_timer,
                                .config_file = deps.config_file,
                                .server = deps.server,
                                .engine_dir = deps.engine_dir,
                                .transport = deps.transport,
                                .window = deps.window}),
      events_(PaneEvents::Deps{.panes = deps.panes,
                               .player = deps.player,
                               .server = deps.server,
                               .window = deps.window}),
      menus_(deps.web_panes, deps.panes, deps.shell, deps.server) {}

void PaneRoster::connect() {
  // Panes are numbered from 1 to kPaneCount, so watched_ has one slot more than there are panes
  // and its slot 0 stays empty; a pane missing from the set is skipped.
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!deps_.web_panes[i]) continue;
    // A new wrapper is made only when the set no longer holds this slot's wrapper. A second
    // connect therefore keeps the existing wrapper rather than wrapping it again.
    if (!watched_[i] || deps_.web_panes[i] != watched_[i].get()) {
      watched_[i] = std::make_unique<WatchedPane>(
          *deps_.web_panes[i], [this, n](const std::string& url) { links_.navigating(n, url); });
      deps_.web_panes[i] = watched_[i].get();
    }
    WebPane* pane = deps_.web_panes[i];
    WebPane::Events e;
    // The pane captured here is the entry in the set after wrapping, so silencing goes through the
    // wrapper.
    e.download_begin = [pane] { pane->set_silent(true); };
    if (LinkProtocol::watches(n)) {
      e.before_navigate = [this, n](const std::string& url, bool& cancel) {
        links_.before_navigate(n, url, cancel);
      };
    }
    // Pane 1 reports catalog loads and failures, and panes 7 and 8 report failed advertisement
    // pages; every pane reports right clicks.
    if (n == 1) {
      e.download_complete = [this] { events_.catalog_loaded(); };
      e.navigate_error = [this](const std::string& url) { events_.catalog_failed(url); };
    } else if (n == 7) {
      e.navigate_error = [this](const std::string&) { events_.pause_ad_failed(); };
    } else if (n == 8) {
      e.navigate_error = [this](const std::string&) { events_.stop_ad_failed(); };
    }
    e.context_menu = [this, n](const std::string& href) { events_.context_menu(n, href); };
    pane->set_events(std::move(e));
  }
}

void PaneRoster::load_first_pages() {
  // Cleared before the catalog loads, because catalog_loaded ignores every load while an earlier
  // failure is still recorded.
  deps_.panes.catalog_failed = false;
  deps_.panes.pause_ad_slot = AdSlot::Off;
  deps_.panes.player_ad_slot = AdSlot::Off;

  const std::string& server = deps_.server;
  auto web = [this](int n) -> WebPane& { return *deps_.web_panes[static_cast<std::size_t>(n)]; };
  web(1).load(server);
  web(2).load("about:blank");
  web(3).load(join_path(deps_.app_folder, "c.htm"));
  web(4).load(join_path(deps_.app_folder, "f.htm"));
  web(5).load("about:blank");
  web(5).write_document(kDarkPage);
  web(6).load(beacon_address());
  web(8).load(server + "js/ads/bo.html");
  web(9).load(server + "js/ads/jingcai.html");
  web(7).load(server + kPauseAdPage);
  web(11).load(server + "tv/list.htm");
  web(10).load(server + kTvStartPage);
}

std::string PaneRoster::beacon_address() const {
  return deps_.server + "tj/tj.asp?id=" + config_text(deps_.config_file, config::kMachineId);
}

void PaneRoster::close_web_view() {
  deps_.playback.now_playing.clear();
  deps_.foot_bar.reset_play_strip();
  // The view is gone before the pending events run (the player block shows).
  deps_.playback.view_mode = kNoView;
  deps_.pump.run_pending();
  // The page is unloaded only after the pending events have run with no view set.
  deps_.web_panes[kWebViewPane]->load("about:blank");
}

void PaneRoster::clear_episode_list() { morvel::clear_episode_list(deps_.web_panes); }

void PaneRoster::close_tv_view() {
  deps_.playback.view_mode = kNoView;
  // As in close_web_view, the view mode is cleared before pending events run; the TV pane then
  // returns to its start page rather than to a blank one.
  deps_.pump.run_pending();
  deps_.web_panes[kTvPlayerPane]->load(deps_.server + kTvStartPage);
}

void PaneRoster::retry_catalog() {
  deps_.panes.catalog_failed = false;
  // The loading picture at once: the error picture would stay up, with no
  // sign of the retry, for as long as a server that does not answer takes.
  deps_.panes.catalog = CatalogShows::Loading;
  deps_.web_panes[kCatalogPane]->load(deps_.server);
}

}  // namespace morvel
