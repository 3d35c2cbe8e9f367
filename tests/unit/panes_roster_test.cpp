/*
 * Tests the pane roster, which owns eleven web panes numbered 1 to 11. The tests cover the order
 * and addresses of their first pages, and how catalog and advertisement load errors change the
 * shared pane state and the visible boxes. They also cover which right-click menu pops up over
 * which pane, which menu items the roster takes or declines, and how closing the web and TV views
 * resets the window. Each test fires events on fake panes and then calls `h.show_state()`, so the
 * window model shows the new state before it is checked. Navigation hooks fire only once `h.run()`
 * drains the main loop.
 */
#include <gtest/gtest.h>

#include "parts/app/menu_routes.h"
#include "parts/panes/pane_menus.h"
#include "parts/shell/status_strip.h"
#include "tests/unit/panes_fixture.h"

namespace morvel::testing {
namespace {

using Calls = std::vector<std::string>;

// The tests use the `PanesTest` fixture as it stands, reaching the harness through `h` and the
// roster through `roster`, with the `server()` and `click()` helpers.
class PaneRosterTest : public PanesTest {};

TEST_F(PaneRosterTest, TheFirstPagesLoadInTheWindowsOrderThenThePlayersAdPage) {
  // The stored identifier configured here reappears in pane 6's `tj.asp` query in the expected
  // order below.
  h.config("Name", "00-1A-2B-3C-4D-5E", "user");
  // Record the order across panes through their navigation step.
  Calls order;
  // Each pane gets its own hook that captures its number `n`, so the recorded lines show which
  // pane navigated where.
  for (int n = 1; n <= 11; ++n) {
    WebPane::Events e;
    // The hook ignores its second argument and only records, so every navigation goes ahead.
    e.before_navigate = [&order, n](const std::string& url, bool&) {
      order.push_back("pane" + std::to_string(n) + " " + url);
    };
    h.web(n).set_events(e);
  }
  roster.load_first_pages();
  EXPECT_TRUE(order.empty());   // the panes take them from the main loop
  h.run();
  // Panes 1 to 6 load in number order. The advertisement panes follow as 8, 9, 7, and then 11
  // comes before 10. Panes 2 and 5 start blank, and panes 3 and 4 load local files from `h.dir`.
  EXPECT_EQ(order, (Calls{
                       "pane1 " + server(""),
                       "pane2 about:blank",
                       "pane3 " + h.dir.file("c.htm"),
                       "pane4 " + h.dir.file("f.htm"),
                       "pane5 about:blank",
                       "pane6 " + server("tj/tj.asp?id=00-1A-2B-3C-4D-5E"),
                       "pane8 " + server("js/ads/bo.html"),
                       "pane9 " + server("js/ads/jingcai.html"),
                       "pane7 " + server("js/ads/qvodad.html"),
                       "pane11 " + server("tv/list.htm"),
                       "pane10 " + server("tv/ad.htm"),
                   }));
  // Pane 5's document is written in place with a #212121 background, which is checked by
  // substring.
  EXPECT_NE(h.web(5).document.find("background:#212121"), std::string::npos);
  EXPECT_TRUE(h.player.calls.empty());
}

// There is no `config` call here, so no identifier is stored and the beacon's query carries
// `id=0`.
TEST_F(PaneRosterTest, TheBeaconSendsIdZeroWithoutAStoredIdentifier) {
  roster.load_first_pages();
  // No `h.run()` is needed: the load call is recorded at once, while the navigation hook waits for
  // the loop.
  EXPECT_EQ(h.web(6).calls, Calls{"load " + server("tj/tj.asp?id=0")});
}

TEST_F(PaneRosterTest, EveryPaneKeepsScriptErrorsSilent) {
  for (int n = 1; n <= 11; ++n) {
    // Each pane sets `silent_` when its `download_begin` event fires; `n` in the message names a
    // failing pane.
    h.web(n).events().download_begin();
    EXPECT_TRUE(h.web(n).silent_) << n;
  }
}

TEST_F(PaneRosterTest, TheCatalogShowsOnceLoadedAndOnlyARetryClearsItsErrorBox) {
  FakeWebPane& catalog = h.web(1);
  h.show_state();
  // Before any download completes, the loading area is shown and the catalog box stays hidden.
  ASSERT_TRUE(h.ui.catalog_loading.visible);
  ASSERT_FALSE(h.ui.catalog_box.visible);
  catalog.events().download_complete();
  h.show_state();
  EXPECT_TRUE(h.ui.catalog_box.visible);
  EXPECT_FALSE(h.ui.catalog_loading.visible);

  // An error on a host other than `server()` does not count as a catalog failure, so the box stays
  // up.
  catalog.events().navigate_error("http://elsewhere.test/page");  // another host
  h.show_state();
  EXPECT_TRUE(h.ui.catalog_box.visible);
  EXPECT_FALSE(h.pane_state.catalog_failed);

  // An error on the server's own address sets `catalog_failed`. The box then gives way to the
  // loading area showing the `load_error` picture.
  catalog.events().navigate_error(server("search.asp?k=x"));
  h.show_state();
  EXPECT_FALSE(h.ui.catalog_box.visible);
  EXPECT_TRUE(h.ui.catalog_loading.visible);
  EXPECT_EQ(h.ui.loading_picture.picture, "load_error");
  EXPECT_TRUE(h.pane_state.catalog_failed);

  // Once failed, a later completed download does not reveal the box. Only `retry_catalog` clears
  // the flag.
  catalog.events().download_complete();  // e.g. an outside page loading later
  h.show_state();
  EXPECT_TRUE(h.ui.catalog_loading.visible);
  EXPECT_FALSE(h.ui.catalog_box.visible);

  // A retry clears the flag, reloads the server root in pane 1 and resets the picture to the empty
  // one.
  roster.retry_catalog();
  EXPECT_FALSE(h.pane_state.catalog_failed);
  EXPECT_EQ(catalog.calls, Calls{"load " + server("")});
  h.show_state();
  EXPECT_EQ(h.ui.loading_picture.picture, "");   // the loading picture: it tries again
  EXPECT_TRUE(h.ui.catalog_loading.visible);
  // A second failure and a second retry repeat the same cycle, and a completed download then shows
  // the box again.
  catalog.events().navigate_error(server(""));   // fails again
  h.show_state();
  EXPECT_EQ(h.ui.loading_picture.picture, "load_error");
  roster.retry_catalog();
  h.show_state();
  EXPECT_EQ(h.ui.loading_picture.picture, "");
  catalog.events().download_complete();
  h.show_state();
  EXPECT_TRUE(h.ui.catalog_box.visible);
  EXPECT_FALSE(h.ui.catalog_loading.visible);
}

// With both slots enabled and the cover ad paused, the pause advertisement box is shown. Failing
// pane 7 turns its slot to `Failed`, which brings the pause picture up instead.
TEST_F(PaneRosterTest, FailedAdvertisementPagesKeepTheirSlotsOff) {
  h.pane_state.pause_ad_slot = AdSlot::Enabled;
  h.pane_state.player_ad_slot = AdSlot::Enabled;
  h.playback.cover_ad = CoverAd::Paused;
  h.show_state();
  ASSERT_TRUE(h.ui.pause_ad_box.visible);
  h.web(7).events().navigate_error(server("js/ads/qvodad.html"));
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Failed);
  h.show_state();
  EXPECT_FALSE(h.ui.pause_ad_box.visible);
  EXPECT_TRUE(h.ui.pause_picture.visible);

  h.playback.cover_ad = CoverAd::Stopped;
  h.show_state();
  ASSERT_TRUE(h.ui.player_ad_box.visible);
  // Unlike the catalog, the host does not matter here: an error on any address fails the player
  // advertisement slot.
  h.web(8).events().navigate_error("http://ads.test/x");
  EXPECT_EQ(h.pane_state.player_ad_slot, AdSlot::Failed);
  h.show_state();
  EXPECT_FALSE(h.ui.player_ad_box.visible);
}

TEST_F(PaneRosterTest, LoadingResetsThePaneState) {
  // Loading clears the flag and returns both slots to `Off`, whatever they held. The fourth field
  // is not checked.
  h.pane_state = PaneState{true, AdSlot::Failed, AdSlot::Enabled, "open://3"};
  roster.load_first_pages();
  EXPECT_FALSE(h.pane_state.catalog_failed);
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Off);
  EXPECT_EQ(h.pane_state.player_ad_slot, AdSlot::Off);
}

TEST_F(PaneRosterTest, RightClicksShowTheProgramsMenusOnlyWhereTheyApply) {
  struct Case {
    int pane; const char* href; const char* player_url; Calls popups; const char* sel;
  };
  const Case cases[] = {
      {1, "", "", {"popup catalog"}, ""},
      {1, "http://x/", "", {"popup catalog"}, ""},
      {3, "open://4", "", {"popup list_entry"}, "open://4"},
      {3, "", "", {}, ""},                         // not over an entry
      {3, "delk://4", "", {}, ""},
      {7, "", "qvod://x", {"popup player"}, ""},
      {7, "", "", {}, ""},                         // nothing loaded in the player
      {2, "open://1", "x", {}, ""}, {4, "open://1", "x", {}, ""}, {5, "", "x", {}, ""},
      {8, "", "x", {}, ""}, {9, "", "x", {}, ""}, {10, "", "x", {}, ""}, {11, "", "x", {}, ""},
  };
  for (const auto& c : cases) {
    // The log and the selection are cleared for each case, so each outcome stands on its own.
    h.rec.log.clear();
    h.pane_state.selected_link.clear();
    h.player.url_ = c.player_url;
    h.web(c.pane).events().context_menu(c.href);
    EXPECT_EQ(h.rec.log, c.popups) << c.pane << " " << c.href;
    EXPECT_EQ(h.pane_state.selected_link, c.sel) << c.pane << " " << c.href;
  }
}

TEST_F(PaneRosterTest, TheCatalogMenuActsOnTheCatalogPane) {
  const std::pair<const char*, const char*> cases[] = {
      {"back", "go_back"}, {"forward", "go_forward"}, {"reload", "reload"},
      {"copy", "copy"},   {"paste", "paste"},
  };
  // Each of the five items maps to exactly one call of the same meaning on pane 1, and
  // `menu_click` returns true because the roster handled it.
  for (const auto& [item, call] : cases) {
    h.web(1).calls.clear();
    EXPECT_TRUE(roster.menu_click(item));
    EXPECT_EQ(h.web(1).calls, Calls{call}) << item;
  }
  h.web(1).calls.clear();
  EXPECT_TRUE(roster.menu_click("home"));
  EXPECT_EQ(h.web(1).calls, Calls{"load " + server("")});
}

// `home_page` hands the server's site root to the shell.
TEST_F(PaneRosterTest, TheSiteRootOpensOnlyForAWebServer) {
  EXPECT_TRUE(roster.menu_click("home_page"));
  EXPECT_EQ(h.shell.opened, Calls{"http://srv.test/"});

  const std::pair<const char*, const char*> cases[] = {
      {"http://srv.test/", "http://srv.test/"},
      {"https://srv.test:8443/a/b/", "https://srv.test:8443/"},
      {"http://srv.test", "http://srv.test/"},
      {"file:///etc/", ""},
      {"javascript:alert(1)//", ""},
      {"http:///x", ""},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(site_root(s), want) << s;
}

TEST_F(PaneRosterTest, ItemsOfListManagementAreLeftToIt) {
  // These items belong to list management, so `menu_click` returns false and nothing pops up or
  // reaches pane 3.
  for (const char* item : {"delete_download", "clear_tasks", "download_folder", "settings", "play_pause"}) {
    EXPECT_FALSE(roster.menu_click(item)) << item;
  }
  EXPECT_TRUE(h.rec.log.empty());
  EXPECT_TRUE(h.web(3).calls.empty());
}

TEST_F(PaneRosterTest, ClosingTheWebViewBlanksItAndClearsTheStrip) {
  // The setup gives the strip a width of 800, a partly filled seek bar, a caption and a time, so
  // the reset is visible.
  h.ui.player_block.rect.width = 800;
  h.ui.status_strip.rect.width = 800;
  h.ui.seek_thumb.rect.left = 300;
  h.ui.seek_played.rect.width = 300;
  h.ui.seek_downloaded.rect = {10, 0, 500, 7};
  h.ui.now_playing_label.caption = "abc-第4集";
  h.playback.now_playing.start("abc-第4集");
  h.ui.time_label.caption = "01:00 /45:00";
  h.playback.view_mode = kWebView;
  h.show_state();
  roster.close_web_view();
  EXPECT_EQ(h.ui.seek_thumb.rect.left, 0);
  EXPECT_EQ(h.ui.seek_played.rect.width, 0);
  EXPECT_EQ(h.ui.seek_downloaded.rect.left, 0);
  EXPECT_EQ(h.ui.seek_downloaded.rect.width, 0);
  EXPECT_EQ(h.ui.now_playing_label.caption, "");
  EXPECT_EQ(h.playback.now_playing.name(), "");
  EXPECT_EQ(h.ui.time_label.caption, "");
  // The emptied time label is placed at 800 - 90 - 13 = 697 px from the strip's left edge.
  EXPECT_EQ(h.ui.time_label.rect.left, 800 - 90 - 13);
  h.show_state();
  EXPECT_FALSE(h.ui.web_view_box.visible);
  EXPECT_TRUE(h.ui.player_block.visible);
  // Closing the web view runs the pump exactly once, blanks pane 2 and returns `view_mode` to 0.
  EXPECT_EQ(h.pump.runs, 1);
  EXPECT_EQ(h.web(2).calls, Calls{"load about:blank"});
  EXPECT_EQ(h.playback.view_mode, 0);
}

TEST_F(PaneRosterTest, ClosingTheTvViewShowsTheTvStartPageAgain) {
  h.playback.view_mode = kTvView;
  h.show_state();
  ASSERT_TRUE(h.ui.tv_close.visible);
  roster.close_tv_view();
  h.show_state();
  EXPECT_FALSE(h.ui.tv_close.visible);
  EXPECT_EQ(h.playback.view_mode, 0);
  EXPECT_EQ(h.pump.runs, 1);
  // Closing the TV view reloads pane 10 with the TV start page and hides the close mark.
  EXPECT_EQ(h.web(10).calls, Calls{"load " + server("tv/ad.htm")});
}

TEST_F(PaneRosterTest, ATvChannelLinkPlaysTheChannelInTheTvView) {
  EXPECT_TRUE(click(11, "devur://cctv5"));
  EXPECT_EQ(h.web(10).calls, Calls{"load " + server("tv/zevuvo.htm?cctv5")});
  EXPECT_EQ(h.rec.log, Calls{"show_view tv_view"});   // the close mark follows the view
  // The channel scheme is honoured only at the start of the address. Embedded in a server URL, the
  // click is declined.
  EXPECT_FALSE(click(11, server("tv/list.htm?devur://x")));  // only at the start
}

// A title's tile on the featured page opens the title in the catalog; the
// featured page's own loads and outside addresses stay in its pane.
TEST_F(PaneRosterTest, AFeaturedTileOpensItsTitleInTheCatalog) {
  EXPECT_TRUE(click(9, server("title.htm?id=7")));
  EXPECT_EQ(h.web(1).calls, Calls{"load " + server("title.htm?id=7")});
  EXPECT_EQ(h.rec.log, Calls{"select_tab catalog_tab"});
  h.web(1).calls.clear();
  h.rec.log.clear();
  for (const std::string& url : {server("js/ads/jingcai.html"), std::string("about:blank"),
                                 std::string("http://elsewhere.test/title.htm?id=7")}) {
    // Pane 9's own advertisement page, a blank page and the same path on another host all stay in
    // pane 9, with no catalog load and no tab change.
    EXPECT_FALSE(click(9, url)) << url;
  }
  EXPECT_TRUE(h.web(1).calls.empty());
  EXPECT_TRUE(h.rec.log.empty());
}

// The strip is 784 px wide, so its centre is at 392. Each ASCII character takes one column and
// each CJK character takes two, so "ab中文" is 6 columns wide and its left edge is at 392 - 3
// columns. An empty caption has zero width at 392.
TEST(StatusStrip, TheNowPlayingLabelIsSizedToItsTextAndCentred) {
  WindowModel ui;
  ui.status_strip.rect.width = 784;
  const std::pair<const char*, int> cases[] = {{"", 392}, {"abcd", 392 - 2 * kStripColumnPx}, {"ab中文", 392 - 3 * kStripColumnPx}};
  for (const auto& [caption, left] : cases) {
    show_now_playing(ui, caption);
    EXPECT_EQ(ui.now_playing_label.rect.left, left) << caption;
    // Left margin plus width plus right margin equals the strip's width, so the label is centred.
    EXPECT_EQ(ui.now_playing_label.rect.left * 2 + ui.now_playing_label.rect.width, 784) << caption;
  }
}

// Every item that `MenuRoutes` assigns to the panes must be accepted by the roster, which keeps
// the route table and `menu_click` in step.
TEST_F(PaneRosterTest, TakesEveryItemTheMenuRoutesGiveIt) {
  for (const std::string& item : MenuRoutes::items_of(MenuOwner::Panes)) {
    EXPECT_TRUE(roster.menu_click(item)) << item;
  }
}

}  // namespace
}  // namespace morvel::testing
