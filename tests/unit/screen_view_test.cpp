// The main area's boxes and the status line follow the state in the sync.
#include <gtest/gtest.h>

#include <string>

#include "parts/shell/screen_view.h"
#include "tests/fakes/shown_text.h"

namespace morvel {
namespace {

// These are the visibility flags of the eight controls the first test compares, kept in the order
// describe() prints them. The defaulted == lets a whole case be compared at once.
struct Shown {
  bool web_view, player_block, video, cover, pause_ad, player_ad, next_notice, tv_close;
  bool operator==(const Shown&) const = default;
};

// The cover flag is read from pause_box.
Shown shown(const WindowModel& ui) {
  return {ui.web_view_box.visible, ui.player_block.visible, ui.video_box.visible, ui.pause_box.visible,
          ui.pause_ad_box.visible, ui.player_ad_box.visible, ui.next_notice.visible, ui.tv_close.visible};
}

// Prints the flags as a string of 0s and 1s, so a failure shows all eight together. For example,
// the nothing-chosen case prints 01010000.
std::string describe(const Shown& s) {
  std::string out;
  for (bool b : {s.web_view, s.player_block, s.video, s.cover, s.pause_ad, s.player_ad, s.next_notice, s.tv_close}) {
    out += b ? '1' : '0';
  }
  return out;
}

TEST(ScreenView, ThePlayerAreaFollowsTheState) {
  constexpr AdSlot On = AdSlot::Enabled, Off = AdSlot::Off, Failed = AdSlot::Failed;
  struct Case {
    const char* what;
    MainView view;
    PlayerShows shows;
    CoverAd ad;
    AdSlot pause_slot, player_slot;
    bool next_notice;
    CompactMode compact;
    Shown want;   // web view, block, video, cover, pause ad, player ad, notice, TV close
  };
  // In these cases the pause ad shows only with CoverAd::Paused and an Enabled pause slot. The
  // player ad shows only with CoverAd::Stopped and an Enabled player slot, whether or not video is
  // playing. The TV close shows only in kTvView outside CompactMode::Tv. kWebView hides the player
  // block, but the cover stays visible.
  const Case cases[] = {
      {"nothing chosen", kNoView, PlayerShows::Cover, CoverAd::Stopped, Off, Off, false, CompactMode::Off,
       {false, true, false, true, false, false, false, false}},
      {"stopped, its box enabled", kPlayerView, PlayerShows::Cover, CoverAd::Stopped, On, On, false,
       CompactMode::Off, {false, true, false, true, false, true, false, false}},
      {"paused, its box enabled", kPlayerView, PlayerShows::Cover, CoverAd::Paused, On, On, false,
       CompactMode::Off, {false, true, false, true, true, false, false, false}},
      {"paused, its page failed", kPlayerView, PlayerShows::Cover, CoverAd::Paused, Failed, On, false,
       CompactMode::Off, {false, true, false, true, false, false, false, false}},
      {"stopped, its box off", kPlayerView, PlayerShows::Cover, CoverAd::Stopped, On, Off, false,
       CompactMode::Off, {false, true, false, true, false, false, false, false}},
      {"playing", kPlayerView, PlayerShows::Video, CoverAd::Stopped, On, On, false, CompactMode::Off,
       {false, true, true, false, false, true, false, false}},
      {"next episode coming", kPlayerView, PlayerShows::Cover, CoverAd::Stopped, Off, Off, true,
       CompactMode::Off, {false, true, false, true, false, false, true, false}},
      {"web view", kWebView, PlayerShows::Cover, CoverAd::Stopped, Off, Off, false, CompactMode::Off,
       {true, false, false, true, false, false, false, false}},
      {"TV view", kTvView, PlayerShows::Cover, CoverAd::Stopped, Off, Off, false, CompactMode::Off,
       {false, true, false, true, false, false, false, true}},
      {"TV view, compact", kTvView, PlayerShows::Cover, CoverAd::Stopped, Off, Off, false, CompactMode::Tv,
       {false, true, false, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    PlaybackState playback;
    playback.view_mode = c.view;
    playback.shows = c.shows;
    playback.cover_ad = c.ad;
    playback.next_notice = c.next_notice;
    PaneState panes;
    panes.pause_ad_slot = c.pause_slot;
    panes.player_ad_slot = c.player_slot;
    ShellState shell;
    shell.compact = c.compact;
    const StatusText status;
    WindowModel ui;
    // Whatever the controls showed before, they follow the state.
    for (Control* box : {&ui.web_view_box, &ui.player_block, &ui.video_box, &ui.pause_box, &ui.pause_ad_box,
                         &ui.player_ad_box, &ui.next_notice, &ui.tv_close}) {
      // Flipping each flag first means that a control show_screen leaves untouched keeps the
      // opposite of its fresh value, so the comparison fails whatever the WindowModel's defaults
      // are.
      box->visible = !box->visible;
    }
    // show_screen gets all four states in one bundle; the StatusText is default, so only the
    // visibility is checked here.
    show_screen(ui, {playback, panes, shell, status});
    EXPECT_EQ(describe(shown(ui)), describe(c.want)) << c.what;
  }
}

TEST(ScreenView, TheCatalogPageShowsItsPageOrAPicture) {
  struct Case {
    CatalogShows catalog;
    bool page, picture_box;
    const char* picture;
  };
  // Loading shows the picture box with an empty picture name, Page shows the page alone, and Error
  // shows the picture box with load_error.
  const Case cases[] = {
      {CatalogShows::Loading, false, true, ""},
      {CatalogShows::Page, true, false, ""},
      {CatalogShows::Error, false, true, "load_error"},
  };
  for (const Case& c : cases) {
    PaneState panes;
    panes.catalog = c.catalog;
    WindowModel ui;
    // This value is set so that no case expects it, which proves show_screen writes the picture
    // name every time, including clearing it to empty.
    ui.loading_picture.picture = "something else";
    show_screen(ui, {PlaybackState{}, panes, ShellState{}, StatusText{}});
    EXPECT_EQ(ui.catalog_box.visible, c.page) << c.picture;
    EXPECT_EQ(ui.catalog_loading.visible, c.picture_box) << c.picture;
    EXPECT_EQ(ui.loading_picture.picture, c.picture);
  }
}

// A freshly built WindowModel must already match what show_screen derives from default states, so
// the window looks the same before and after the first sync.
TEST(ScreenView, TheDesignedWindowShowsWhatTheFirstStateDerives) {
  const WindowModel designed;
  WindowModel derived;
  show_screen(derived, {PlaybackState{}, PaneState{}, ShellState{}, StatusText{}});
  EXPECT_EQ(describe(shown(derived)), describe(shown(designed)));
  EXPECT_EQ(derived.catalog_box.visible, designed.catalog_box.visible);
  EXPECT_EQ(derived.catalog_loading.visible, designed.catalog_loading.visible);
  EXPECT_EQ(derived.loading_picture.picture, designed.loading_picture.picture);
  EXPECT_EQ(derived.status_label.caption, designed.status_label.caption);
}

TEST(ScreenView, TheStatusLineSaysWhatWasSaidLast) {
  StatusText status;
  WindowModel ui;
  const PlaybackState playback;
  const PaneState panes;
  const ShellState shell;
  show_screen(ui, {playback, panes, shell, status});
  EXPECT_EQ(ui.status_label.caption, "准备就绪");   // before anything is said
  // Two messages in a row: the caption keeps only the later one, with no joining and no first
  // message kept.
  status.say("已暂停");
  status.say("音量：40%");
  show_screen(ui, {playback, panes, shell, status});
  EXPECT_EQ(ui.status_label.caption, "音量：40%");
}

}  // namespace
}  // namespace morvel
