#include "app/hand_off.h"

#include <gtest/gtest.h>

#include "app/window_load.h"
#include "shell/status_strip.h"
#include "tests/fakes/harness_parts.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct HandOffFixture {
  HandOffFixture() {
    h.monitor_timer->set_enabled(false);
    h.engine_check_timer->set_enabled(false);
    h.ui.status_strip.rect.width = 784;
    h.playback.resume_done = 1;
    h.playback.resume_pos = 95;
    h.playback.ep_key = "12-0-3-x";
    h.playback.next_lookup = NextLookup::Found;
    h.playback.next_link = "dadavu://next";
    h.playback.next_media = NextLookup::Found;
    h.playback.next_url = "qvod://next";
    h.playback.next_busy = 1;
    hooks.present = [this] { h.rec.log.push_back("present"); };
  }
  WindowHarness h;
  ShellHooks hooks;
  HandOff hand_off{hand_off_deps(h, hooks, h.rec)};
};

TEST(LCom, PlaysTheItemRecordsItAndShowsTheLocalList) {
  struct Case { const char* command; const char* url; const char* name; };
  const Case cases[] = {
      {"\"/home/u/My Videos/第一集 a.mkv\"", "/home/u/My Videos/第一集 a.mkv", "第一集 a.mkv"},
      {"http://media.test/v/clip.mp4/", "http://media.test/v/clip.mp4", ""},
      {"/srv/movies/", "/srv/movies", "movies"},
  };
  for (const Case& c : cases) {
    HandOffFixture f;
    f.hand_off.open_command(c.command);
    EXPECT_EQ(f.h.player.url(), c.url);
    EXPECT_EQ(f.h.player.calls.back(), "play");
    EXPECT_TRUE(f.h.monitor().enabled());
    EXPECT_EQ(f.h.ui.now_playing_label.caption, c.name);
    EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), std::string(c.name) + "|" + c.url + "|0");
    const PlaybackState& p = f.h.playback;
    EXPECT_EQ(p.item_key, c.url);
    EXPECT_EQ(p.item_src, 2);
    EXPECT_EQ(p.resume_done + p.resume_pos + p.next_busy, 0);
    EXPECT_EQ(p.ep_key, "0");
    EXPECT_EQ(p.next_lookup, NextLookup::NotAsked);
    EXPECT_EQ(p.next_media, NextLookup::NotAsked);
    EXPECT_EQ(p.next_link + p.next_url, "");
    EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"show_view 2", "press_window_button 9", "press_window_button 7"}))
        << c.command;
  }
}

TEST(LCom, TheNameIsCutToThirtyColumnsAndCentredInTheStatusStrip) {
  HandOffFixture f;
  const std::string name = "很长的电影名字第一部分第二部分第三部分.mkv";
  f.hand_off.open_command("/v/" + name);
  EXPECT_EQ(f.h.ui.now_playing_label.caption, "很长的电影名字第一部分第二部分");   // 15 wide characters
  EXPECT_EQ(f.h.ui.now_playing_label.rect.width, 30 * kStripColumnPx);
  EXPECT_EQ(f.h.ui.now_playing_label.rect.left, (784 - 30 * kStripColumnPx) / 2);
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), name + "|/v/" + name + "|0");
}

TEST(HandOffReceiver, AnEmptyCommandOnlyBringsTheWindowForward) {
  HandOffFixture f;
  f.h.ui.shown = false;
  f.h.ui.minimized = true;
  f.hand_off.receive("");
  EXPECT_TRUE(f.h.engine_check().enabled());
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_FALSE(f.h.ui.minimized);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"present"});
  EXPECT_TRUE(f.h.player.calls.empty());
}

TEST(HandOffReceiver, LeavesCompactModeThenPlaysInThePlayerView) {
  HandOffFixture f;
  f.h.ui.compact_kind = 1;
  f.hand_off.receive("\"/m/a b.mkv\"");
  EXPECT_EQ(f.h.rec.log,
            (std::vector<std::string>{"present", "leave_compact", "press_window_button 9", "show_view 2",
                                      "press_window_button 9", "press_window_button 7"}));
  EXPECT_EQ(f.h.player.url(), "/m/a b.mkv");

  // With the real window commands compact mode is really left.
  ShellFixture real;
  real.load();
  real.h.playback.view_mode = kPlayerView;
  real.shell.press_window_button(kCompactButton);
  ASSERT_EQ(real.h.ui.compact_kind, 1);
  HandOff hand_off(hand_off_deps(real.h, real.hooks, real.shell));
  hand_off.receive("/m/a.mkv");
  EXPECT_EQ(real.h.ui.compact_kind, 0);
  EXPECT_EQ(real.h.ui.cur_tab, 9);
  EXPECT_EQ(real.h.ui.cur_side_tab, 7);
  EXPECT_TRUE(real.h.ui.local_list_box.visible);
}

TEST(HandOff, RelativeLocalPathsAreMadeAbsoluteForTheRunningCopy) {
  struct Case { const char* command; const char* want; };
  const Case cases[] = {
      {"clip.mkv", "/home/u/clip.mkv"},
      {"\"my clip.mkv\"", "\"/home/u/my clip.mkv\""},
      {"\"/abs/a b.mkv\"", "\"/abs/a b.mkv\""},
      {"http://media.test/v.mp4", "http://media.test/v.mp4"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(absolute_item(c.command, "/home/u"), c.want) << c.command;
}

struct LoadFixture : ShellFixture {
  FakeInstanceChannel channel;
  HandOff hand_off{hand_off_deps(h, hooks, shell)};
  WindowLoad load_ctx{.player = h.player,
                      .server = h.server,
                      .ui = h.ui,
                      .playback = h.playback,
                      .panes = h.pane_state,
                      .channel = channel,
                      .skins = skins,
                      .tray = tray,
                      .hand_off = hand_off,
                      .start_panes = [this] { h.rec.log.push_back("start_panes"); }};
  WindowSettings settings{1, "00-11", 16500, 10500};
  ScreenArea screen{1280, 770, 1280, 800};
};

TEST(WindowLoad, WithAnotherCopyRunningTheCommandIsHandedOverAndNothingElseHappens) {
  LoadFixture f;
  f.channel.other = true;
  EXPECT_EQ(load_main_window(f.load_ctx, "clip.mkv", "/home/u", f.settings, f.screen),
            LoadOutcome::HandedOff);
  EXPECT_EQ(f.channel.sent, std::vector<std::string>{"/home/u/clip.mkv"});
  EXPECT_FALSE(f.channel.handler);
  EXPECT_FALSE(f.h.tray.shown);
  EXPECT_FALSE(f.h.ui.laid_out);
  EXPECT_TRUE(f.h.rec.log.empty());
}

TEST(WindowLoad, ACopyThatTookTheChannelFirstGetsTheCommand) {
  struct LateChannel : FakeInstanceChannel {
    bool serve(std::function<void(const std::string&)>) override {
      other = true;   // another copy bound the channel a moment ago
      return false;
    }
  };
  LoadFixture f;
  LateChannel late;
  WindowLoad ctx{.player = f.h.player,
                 .server = f.h.server,
                 .ui = f.h.ui,
                 .playback = f.h.playback,
                 .panes = f.h.pane_state,
                 .channel = late,
                 .skins = f.skins,
                 .tray = f.tray,
                 .hand_off = f.hand_off,
                 .start_panes = nullptr};
  EXPECT_EQ(load_main_window(ctx, "", "/", f.settings, f.screen), LoadOutcome::HandedOff);
  EXPECT_EQ(late.sent, std::vector<std::string>{""});
}

TEST(WindowLoad, TheFirstCopyServesAndSetsUpTheWindow) {
  LoadFixture f;
  f.h.playback.view_mode = kTvView;
  f.h.pane_state.catalog_failed = 1;
  f.h.ui.cur_tab = kTvTab;
  EXPECT_EQ(load_main_window(f.load_ctx, "", "/home/u", f.settings, f.screen), LoadOutcome::Run);
  const WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.work_width, 1280);
  EXPECT_EQ(ui.screen_height, 800);
  EXPECT_EQ(ui.width_px, 1100);
  EXPECT_EQ(ui.skin, 1);
  EXPECT_TRUE(ui.laid_out);
  EXPECT_EQ(ui.cur_tab, 8);
  EXPECT_TRUE(ui.catalog_page.visible);
  EXPECT_EQ(ui.buttons[kCatalogTab].face, (Face{7, 100, 0}));
  EXPECT_TRUE(f.h.dir.read("config.dll").empty());   // the first skin writes nothing
  EXPECT_TRUE(f.h.tray.shown);
  EXPECT_EQ(f.h.tray.tooltip, "Morvel");
  EXPECT_EQ(f.h.playback.view_mode, 0);
  EXPECT_EQ(f.h.pane_state.catalog_failed, 0);
  EXPECT_EQ(f.h.player.calls, std::vector<std::string>{"ad_page=http://srv.test/js/ads/qvodad.html"});
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"start_panes"});
  EXPECT_TRUE(f.channel.sent.empty());
}

TEST(WindowLoad, ACommandLineItemPlaysAfterTheLoadAndLaterStartsHandTheirsOver) {
  LoadFixture f;
  EXPECT_EQ(load_main_window(f.load_ctx, "\"a b.mkv\"", "/home/u", f.settings, f.screen),
            LoadOutcome::Run);
  EXPECT_EQ(f.h.player.url(), "/home/u/a b.mkv");
  EXPECT_EQ(f.h.rec.log.front(), "start_panes");
  EXPECT_EQ(f.h.rec.log.at(1), "show_view 2") << "the item plays in the player view";
  EXPECT_EQ(f.h.ui.cur_tab, 9);
  EXPECT_EQ(f.h.ui.cur_side_tab, 7);

  ASSERT_TRUE(f.channel.handler);
  f.h.ui.shown = false;
  f.channel.handler("/m/c.mkv");
  EXPECT_EQ(f.h.player.url(), "/m/c.mkv");
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "a b.mkv|/home/u/a b.mkv|0");

  // Several files opened at once: the first plays, the others join the list.
  f.channel.handler("/m/d.mkv\n/m/e.mkv");
  EXPECT_EQ(f.h.player.url(), "/m/d.mkv");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "d.mkv|/m/d.mkv|0");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "e.mkv|/m/e.mkv|0");
}

}  // namespace
}  // namespace morvel
