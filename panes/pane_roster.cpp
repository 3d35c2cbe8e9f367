/*
 * Sets up the main window's panes, numbered 1..kPaneCount. connect wraps each pane in a
 * WatchedPane that reports its navigations to links_, and it gives every pane its event handlers.
 * connect must run before load_first_pages, because the first pages should load through the
 * wrappers. The close and retry methods put a pane back to its starting page and reset the view
 * mode or the failure flag in the shared parts.
 */
#include "panes/pane_roster.h"

#include "common/ini_file.h"
#include "common/paths.h"
#include "shell/status_strip.h"
#include "window/pane_state.h"
#include "window/playback_state.h"

namespace morvel {

namespace {

// An empty page in the window's dark colour, for the episode list pane until
// a title is played.
constexpr const char* kDarkPage =
    "<html><head><style type=\"text/css\">"
    "*{margin:0;padding:0;}body{overflow:auto;background:#212121;width:100%;}"
    "</style></head><body></body></html>";

// Pane 7 loads this page, and the player is also given it as its advertising page.
constexpr const char* kPauseAdPage = "js/ads/qvodad.html";
constexpr const char* kTvStartPage = "tv/ad.htm";

}  // namespace

PaneRoster::PaneRoster(WindowParts& parts)
    : parts_(parts), links_(parts), events_(parts), menus_(parts) {}

void PaneRoster::connect() {
  // Panes are numbered from 1; slot 0 of watched_ stays unused, which is why it holds kPaneCount +
  // 1 entries.
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!parts_.web_panes[i]) continue;
    // A pane is wrapped again only when nothing wraps it yet or parts now holds some other pane.
    // Calling connect a second time therefore does not wrap a wrapper.
    if (!watched_[i] || parts_.web_panes[i] != watched_[i].get()) {
      watched_[i] = std::make_unique<WatchedPane>(
          *parts_.web_panes[i], [this, n](const std::string& url) { links_.navigating(n, url); });
      // Later navigations by any part then go through the wrapper.
      parts_.web_panes[i] = watched_[i].get();
    }
    WebPane* pane = parts_.web_panes[i];
    WebPane::Events e;
    e.download_begin = [pane] { pane->set_silent(true); };
    // Only panes 1–5 and 11 get a before_navigate handler; the other panes get none.
    if (LinkProtocol::watches(n)) {
      e.before_navigate = [this, n](const std::string& url, bool& cancel) {
        links_.before_navigate(n, url, cancel);
      };
    }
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
  parts_.panes->catalog_failed = 0;
  parts_.panes->pause_ad_slot = 0;
  parts_.panes->player_ad_slot = 0;

  const std::string& server = parts_.server;
  auto web = [this](int n) -> WebPane& { return *parts_.web_panes[static_cast<std::size_t>(n)]; };
  web(1).Navigate(server);
  web(2).Navigate("about:blank");
  web(3).Navigate(join_path(parts_.app_folder, "c.htm"));
  web(4).Navigate(join_path(parts_.app_folder, "f.htm"));
  web(5).Navigate("about:blank");
  // Pane 5 first opens a blank document and then receives the dark page written into it.
  web(5).write_document(kDarkPage);
  // The user's Name from the configuration, or "0", is sent as the id.
  web(6).Navigate(server + "tj/tj.asp?id=" + ini_read(parts_.config_file, "user", "Name", "0"));
  web(8).Navigate(server + "js/ads/bo.html");
  web(9).Navigate(server + "js/ads/jingcai.html");
  web(7).Navigate(server + kPauseAdPage);
  web(11).Navigate(server + "tv/list.htm");
  web(10).Navigate(server + kTvStartPage);
  parts_.player->set_ad_page(server + kPauseAdPage);
}

void PaneRoster::close_web_view() {
  reset_play_strip(*parts_.ui);
  parts_.ui->web_view_box.visible = false;
  parts_.ui->player_block.visible = true;
  // Pending work runs after the visibility changes and before the pane goes blank.
  parts_.pump->run_pending();
  parts_.web_panes[kWebViewPane]->Navigate("about:blank");
  parts_.playback->view_mode = kNoView;
}

void PaneRoster::close_tv_view() {
  parts_.ui->tv_close.visible = false;
  parts_.playback->view_mode = kNoView;
  parts_.pump->run_pending();
  // The TV pane goes back to the same start page that load_first_pages gives it.
  parts_.web_panes[kTvPlayerPane]->Navigate(parts_.server + kTvStartPage);
}

void PaneRoster::retry_catalog() {
  // Clearing the flag lets catalog_loaded show the box again once the page loads.
  parts_.panes->catalog_failed = 0;
  parts_.web_panes[kCatalogPane]->Navigate(parts_.server);
}

}  // namespace morvel
