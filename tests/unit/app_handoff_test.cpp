/*
 * Checks how a command from a second start reaches the running window, and what the window then
 * does with it. HandOff takes a command or a hand-off text: it plays the first item, records every
 * item in the local list date_f.dat, switches views and tabs, and answers whether the items were
 * recorded. HandOffFixture builds it on a WindowHarness whose recorder logs the window commands,
 * while the ShellFixture cases use the real window commands. load_main_window uses an
 * InstanceChannel to decide whether this copy hands its items over or serves the channel and sets
 * up the window. read_command_line and the hand-off text functions build what is sent and read it
 * back.
 */
#include "parts/app/hand_off.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "parts/app/command_line.h"
#include "parts/app/hand_off_message.h"
#include "parts/app/window_load.h"
#include "common/paths.h"
#include "common/text.h"
#include "parts/lists/local_record.h"
#include "parts/shell/status_strip.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Each case starts from a window in the middle of playback: resume and next-episode state are set,
// the timers are off and the status strip is 784 px wide. A test can then see which of that state
// a hand-off resets.
struct HandOffFixture {
  HandOffFixture() {
    h.monitor_timer->set_enabled(false);
    h.engine_check_timer->set_enabled(false);
    h.ui.status_strip.rect.width = 784;
    h.playback.resume_done = true;
    h.playback.resume_pos = 95;
    h.playback.ep_key = "12-0-3-x";
    h.playback.next_lookup = NextLookup::Found;
    h.playback.next_link = "dadavu://next";
    h.playback.next_media = NextLookup::Found;
    h.playback.next_url = "qvod://next";
    h.playback.next_busy = true;
    hooks.present = [this] { h.rec.log.push_back("present"); };
  }
  WindowHarness h;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  // Built last, so the harness and hooks it takes are already built, following declaration order.
  HandOff hand_off{hand_off_deps(h, hooks, h.rec)};
};

TEST(LCom, PlaysTheItemRecordsItAndShowsTheLocalList) {
  struct Case { const char* command; const char* url; const char* name; };
  // For each command, quotes are removed and a trailing slash is dropped. The name is the last
  // part of the path, and it is empty for the http address.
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
    EXPECT_EQ(f.h.playback.now_playing.name(), c.name);
    EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), std::string(c.name) + "|" + c.url + "|0");
    const PlaybackState& p = f.h.playback;
    EXPECT_EQ(p.item_key, c.url);
    EXPECT_EQ(p.item_src, ItemList::Local);
    // Adding two flags and a position gives 0 only when all three have been cleared.
    EXPECT_EQ(p.resume_done + p.resume_pos + p.next_busy, 0);
    EXPECT_EQ(p.ep_key, "0");
    EXPECT_EQ(p.next_lookup, NextLookup::NotAsked);
    EXPECT_EQ(p.next_media, NextLookup::NotAsked);
    EXPECT_EQ(p.next_link + p.next_url, "");
    // The order of window commands: player view, episode list cleared, player tab, then the local
    // list as the side tab.
    EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"show_view player_view", "clear_episode_list",
                                                     "select_tab player_tab", "select_tab local_list_tab"}))
        << c.command;
  }
}

// The name is kept whole (the desktop's media controls get it so); the strip
// shows what fits its room, centred.
TEST(LCom, TheNameIsKeptWholeAndCutToTheStatusStripCentred) {
  HandOffFixture f;
  const std::string name = "很长的电影名字第一部分第二部分第三部分第四部分第五部分第六部分.mkv";
  f.hand_off.open_command("/v/" + name);
  f.h.show_state();
  EXPECT_EQ(f.h.playback.now_playing.name(), name);
  // shown() gives the caption as it is displayed: its start is kept and an ellipsis replaces the
  // rest.
  EXPECT_TRUE(shown(f.h.ui.now_playing_label.caption).starts_with("很长的电影名字第一部分"));
  EXPECT_TRUE(shown(f.h.ui.now_playing_label.caption).ends_with("…"));
  // Centred means left = (784 − width) / 2. For example, a 600 px label starts at 92.
  EXPECT_EQ(f.h.ui.now_playing_label.rect.left, (784 - f.h.ui.now_playing_label.rect.width) / 2);
  // The record keeps the whole name, however much the strip cuts.
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), name + "|/v/" + name + "|0");
}

TEST(HandOffReceiver, AnEmptyCommandOnlyBringsTheWindowForward) {
  HandOffFixture f;
  f.hand_off.receive("");
  // Even an empty command turns the engine check timer back on, after the fixture turned it off.
  EXPECT_TRUE(f.h.engine_check().enabled());
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"present_window"});
  EXPECT_TRUE(f.h.player.calls.empty());

  // With the real window commands a hidden, minimised window comes back.
  ShellFixture real;
  real.h.ui.shown = false;
  real.h.ui.minimized = true;
  // The same empty command, with the real shell behind the hand-off.
  HandOff hand_off(hand_off_deps(real.h, real.hooks, real.shell));
  hand_off.receive("");
  EXPECT_TRUE(real.h.ui.shown);
  EXPECT_FALSE(real.h.ui.minimized);
  EXPECT_EQ(real.h.rec.log, std::vector<std::string>{"present"});
}

TEST(HandOffReceiver, LeavesCompactModeThenPlaysInThePlayerView) {
  HandOffFixture f;
  f.h.shell_state.compact = CompactMode::Player;
  f.hand_off.receive("\"/m/a b.mkv\"");
  // The window is brought forward first, and compact mode is left before any tab is chosen.
  EXPECT_EQ(f.h.rec.log,
            (std::vector<std::string>{"present_window", "leave_compact", "select_tab player_tab", "show_view player_view",
                                      "clear_episode_list",
                                      "select_tab player_tab", "select_tab local_list_tab"}));
  EXPECT_EQ(f.h.player.url(), "/m/a b.mkv");

  // With the real window commands compact mode is really left.
  ShellFixture real;
  real.load();
  real.h.playback.view_mode = kPlayerView;
  // Pressing the compact button in the player view enters compact player mode, which the next line
  // checks.
  real.shell.press_window_button(kCompactButton);
  ASSERT_EQ(real.h.shell_state.compact, CompactMode::Player);
  HandOff hand_off(hand_off_deps(real.h, real.hooks, real.shell));
  hand_off.receive("/m/a.mkv");
  // A real hand-off leaves compact mode and shows the player tab with the local list beside it.
  EXPECT_EQ(real.h.shell_state.compact, CompactMode::Off);
  EXPECT_EQ(real.h.shell_state.tab, kPlayerTab);
  EXPECT_EQ(real.h.shell_state.side_tab, kLocalListTab);
  real.h.show_state();
  EXPECT_TRUE(real.h.ui.local_list_box.visible);
}

TEST(HandOffReceiver, SeveralItemsArriveAsSeparateItemsAndCompleteTheStartUpNotice) {
  HandOffFixture f;
  std::vector<std::string> completed;
  f.hooks.complete_startup = [&](const std::string& id, const std::string& token) {
    completed = {id, token};
  };
  // Two items, a startup id and an empty activation token.
  const HandOffMessage sent{{"/m/第一 a.mkv", "/m/b.mkv"}, "launcher-1_TIME42", ""};
  EXPECT_EQ(f.hand_off.receive(hand_off_text(sent)), HandOffAnswer::Taken);
  EXPECT_EQ(f.h.player.url(), "/m/第一 a.mkv");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "第一 a.mkv|/m/第一 a.mkv|0");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "b.mkv|/m/b.mkv|0");
  // complete_startup gets the id and the token exactly as they were sent.
  EXPECT_EQ(completed, (std::vector<std::string>{"launcher-1_TIME42", ""}));
  EXPECT_EQ(f.h.rec.log.front(), "present_window");

  // Without an id nothing is completed.
  completed.clear();
  // With an empty id, complete_startup is not called at all.
  EXPECT_EQ(f.hand_off.receive(hand_off_text({{"/m/c.mkv"}, "", ""})), HandOffAnswer::Taken);
  EXPECT_TRUE(completed.empty());
}

// Paths that hold a line break or "|" are one item each and are stored as the
// open dialog stores them: one record that reads back as the path.
TEST(HandOffReceiver, NamesWithLineBreaksOrBarsAreStoredAsOneRecordEach) {
  HandOffFixture f;
  const std::vector<std::string> args = {"line\nbreak.mp4", "a|b.mp4", "/v/%41 50%.mkv"};
  // Relative names are made absolute against /home/u, so the first item becomes
  // "/home/u/line\nbreak.mp4".
  const CommandLine line = read_command_line(args, "/home/u");
  ASSERT_EQ(line.items.size(), 3u);
  ASSERT_EQ(f.hand_off.receive(hand_off_text({line.items, "", ""})), HandOffAnswer::Taken);
  const std::vector<std::string> stored = *f.h.lists.list_lines("date_f.dat");
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string path = line.items[i];
    // Each stored line is local_record_line's form of that path, and parse_local_record gets back
    // the very same path, line break, bar and percent signs included.
    EXPECT_EQ(stored.at(i), local_record_line(file_part(path), path, 0)) << path;
    EXPECT_EQ(parse_local_record(stored.at(i)).path, path);
  }
  EXPECT_EQ(f.h.player.url(), "/home/u/line\nbreak.mp4");
}

// A list that cannot be written (made read-only): the items play, and the
// answer says they were not recorded, for the second start to tell.
TEST(HandOffReceiver, ItemsThatPlayButCannotBeRecordedAreAnsweredSo) {
  HandOffFixture f;
  f.h.dir.write("date_f.dat", "a.mkv|/m/a.mkv|30\r\n");
  // Mode 0444 makes the list read-only, so recording the items fails.
  ASSERT_EQ(chmod(f.h.dir.file("date_f.dat").c_str(), 0444), 0);
  // The first item still plays, the list keeps its old content, and the answer is NotRecorded.
  EXPECT_EQ(f.hand_off.receive(hand_off_text({{"/m/b.mkv", "/m/c.mkv"}, "", ""})),
            HandOffAnswer::NotRecorded);
  EXPECT_EQ(f.h.player.url(), "/m/b.mkv");
  EXPECT_EQ(f.h.dir.read("date_f.dat"), "a.mkv|/m/a.mkv|30\r\n");
  // Only bringing the window forward records nothing: taken.
  EXPECT_EQ(f.hand_off.receive(""), HandOffAnswer::Taken);
  // Once the list is writable again, a hand-off records its item and answers Taken.
  ASSERT_EQ(chmod(f.h.dir.file("date_f.dat").c_str(), 0644), 0);
  EXPECT_EQ(f.hand_off.receive("/m/d.mkv"), HandOffAnswer::Taken);
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "d.mkv|/m/d.mkv|0");
}

// Adds a fake channel and a WindowLoad wired to ShellFixture's parts. Here start_panes only logs
// its call.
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
  // other = true means another copy already holds the channel.
  f.channel.other = true;
  const HandOffMessage message{{"/home/u/clip.mkv"}, "", ""};
  EXPECT_EQ(load_main_window(f.load_ctx, message, f.settings, f.screen), LoadOutcome::HandedOff);
  // The message goes over the channel once, as hand_off_text. No handler is served, the tray is
  // not shown and the window is not laid out.
  EXPECT_EQ(f.channel.sent, std::vector<std::string>{hand_off_text(message)});
  EXPECT_FALSE(f.channel.handler);
  EXPECT_FALSE(f.h.tray.shown);
  EXPECT_FALSE(f.h.ui.laid_out);
  EXPECT_TRUE(f.h.rec.log.empty());
}

TEST(WindowLoad, ACopyThatTookTheChannelFirstGetsTheCommand) {
  struct LateChannel : FakeInstanceChannel {
    bool serve(std::function<HandOffAnswer(const std::string&)>) override {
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
                 .start_panes = [] {}};
  // serve fails and finds the other copy, so even an empty message is then handed over.
  EXPECT_EQ(load_main_window(ctx, {}, f.settings, f.screen), LoadOutcome::HandedOff);
  EXPECT_EQ(late.sent, std::vector<std::string>{hand_off_text({})});
}

TEST(WindowLoad, TheFirstCopyServesAndSetsUpTheWindow) {
  LoadFixture f;
  f.h.playback.view_mode = kTvView;
  f.h.pane_state.catalog_failed = true;
  // The first copy serves and sets up the window. It resets view_mode to 0 and clears
  // catalog_failed, both of which were set before the call.
  EXPECT_EQ(load_main_window(f.load_ctx, {}, f.settings, f.screen), LoadOutcome::Run);
  f.h.show_state();
  const WindowModel& ui = f.h.ui;
  EXPECT_EQ(ui.work_width, 1280);
  EXPECT_EQ(ui.screen_height, 800);
  EXPECT_EQ(ui.width_px, 1100);
  EXPECT_EQ(ui.skin, 1);
  EXPECT_TRUE(ui.laid_out);
  EXPECT_EQ(f.h.shell_state.tab, kCatalogTab);   // the start's tab
  EXPECT_TRUE(ui.catalog_page.visible);
  EXPECT_EQ(ui.buttons[kCatalogTab].face, (Face{7, 100, 0}));
  EXPECT_TRUE(f.h.dir.read("config.dll").empty());   // the first skin writes nothing
  EXPECT_TRUE(f.h.tray.shown);
  EXPECT_EQ(f.h.tray.tooltip, "Morvel");
  EXPECT_EQ(f.h.playback.view_mode, 0);
  EXPECT_FALSE(f.h.pane_state.catalog_failed);
  EXPECT_TRUE(f.h.player.calls.empty());   // nothing plays before the hand-off
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"start_panes"});
  EXPECT_TRUE(f.channel.sent.empty());
}

TEST(WindowLoad, ACommandLineItemPlaysAfterTheLoadAndLaterStartsHandTheirsOver) {
  LoadFixture f;
  const CommandLine line = read_command_line({"a b.mkv"}, "/home/u");
  EXPECT_EQ(load_main_window(f.load_ctx, {line.items, "", ""}, f.settings, f.screen),
            LoadOutcome::Run);
  EXPECT_EQ(f.h.player.url(), "/home/u/a b.mkv");
  EXPECT_EQ(f.h.rec.log.front(), "start_panes");
  // start_panes runs first, and then the item plays in the player view.
  EXPECT_EQ(f.h.rec.log.at(1), "show_view player_view") << "the item plays in the player view";
  EXPECT_EQ(f.h.shell_state.tab, kPlayerTab);
  EXPECT_EQ(f.h.shell_state.side_tab, kLocalListTab);

  // The handler being served is what a later start reaches.
  ASSERT_TRUE(f.channel.handler);
  f.h.ui.shown = false;
  EXPECT_EQ(f.channel.handler("/m/c.mkv"), HandOffAnswer::Taken);   // an older second start's text
  EXPECT_EQ(f.h.player.url(), "/m/c.mkv");
  // The hidden window is shown again by the hand-off.
  EXPECT_TRUE(f.h.ui.shown);
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "a b.mkv|/home/u/a b.mkv|0");

  // Several files opened at once: the first plays, the others join the list.
  EXPECT_EQ(f.channel.handler(hand_off_text({{"/m/d.mkv", "/m/e.mkv"}, "", ""})),
            HandOffAnswer::Taken);
  EXPECT_EQ(f.h.player.url(), "/m/d.mkv");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "d.mkv|/m/d.mkv|0");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "e.mkv|/m/e.mkv|0");
}

// A running copy that does not answer (stopped, busy, ending) is a refusal,
// never a success; one that played the items but could not record them says
// so; one that went away meanwhile lets this copy run.
TEST(WindowLoad, AHandOffTheRunningCopyDidNotTakeIsRefusedNotLost) {
  using A = HandOffAnswer;
  struct Case { A answer; bool ends_meanwhile; HandOffResult result; LoadOutcome outcome; };
  const Case cases[] = {
      {A::Taken, false, HandOffResult::Taken, LoadOutcome::HandedOff},
      {A::NotRecorded, false, HandOffResult::NotRecorded, LoadOutcome::HandedOffNotRecorded},
      {A::NotTaken, false, HandOffResult::Refused, LoadOutcome::HandOffRefused},
      {A::NotTaken, true, HandOffResult::NoRunningCopy, LoadOutcome::Run},
  };
  // After answering, the channel can report that the other copy is gone, as if it ended while this
  // copy was sending.
  struct EndingChannel : FakeInstanceChannel {
    bool ends = false;   // the running copy goes away while this one sends
    HandOffAnswer send(const std::string& text) override {
      const HandOffAnswer got = FakeInstanceChannel::send(text);
      if (ends) other = false;
      return got;
    }
  };
  for (const Case& c : cases) {
    EndingChannel alone;
    alone.other = true;
    alone.answer = c.answer;
    alone.ends = c.ends_meanwhile;
    // The answer maps to a result. NotTaken counts as Refused while the other copy is still there,
    // and as NoRunningCopy once it has gone.
    EXPECT_EQ(hand_to_running_copy(alone, "x"), c.result);

    LoadFixture f;
    EndingChannel channel;
    channel.other = true;
    channel.answer = c.answer;
    channel.ends = c.ends_meanwhile;
    WindowLoad load{.player = f.h.player, .server = f.h.server, .ui = f.h.ui,
                    .playback = f.h.playback, .panes = f.h.pane_state, .channel = channel,
                    .skins = f.skins, .tray = f.tray, .hand_off = f.hand_off,
                    .start_panes = [] {}};
    // The same cases as load outcomes. Only NoRunningCopy lets this copy Run.
    EXPECT_EQ(load_main_window(load, {{"/m/a.mkv"}, "", ""}, f.settings, f.screen), c.outcome);
    // Only a copy that runs itself serves and plays the item.
    EXPECT_EQ(static_cast<bool>(channel.handler), c.outcome == LoadOutcome::Run);
    EXPECT_EQ(f.h.player.url(), c.outcome == LoadOutcome::Run ? "/m/a.mkv" : "");
  }
}

TEST(CommandLine, EveryArgumentIsItsOwnItemMadeAbsoluteAgainstTheStartFolder) {
  using A = CommandLine::Action;
  struct Case {
    std::vector<std::string> args;
    A action;
    std::vector<std::string> items;
    std::string bad;
  };
  // Arguments after "--" are items, and "-" alone is an item. An empty argument is skipped. --help
  // wins over --version and over items. An unknown option stops reading, and its name is kept.
  const Case cases[] = {
      {{"a.mp4", "b.mp4"}, A::Open, {"/home/u/a.mp4", "/home/u/b.mp4"}, ""},
      {{"my clip.mkv"}, A::Open, {"/home/u/my clip.mkv"}, ""},                 // one item, whole
      {{"\"/abs/a b.mkv\""}, A::Open, {"/abs/a b.mkv"}, ""},                   // quotes removed
      {{"file:///v/a%20b.mp4", "http://media.test/v.mp4/"}, A::Open,
       {"/v/a b.mp4", "http://media.test/v.mp4"}, ""},
      {{"../up/c.mkv", "", "/srv/movies/"}, A::Open, {"/home/u/../up/c.mkv", "/srv/movies"}, ""},
      {{"--", "-dash.mkv", "--help"}, A::Open, {"/home/u/-dash.mkv", "/home/u/--help"}, ""},
      {{"-"}, A::Open, {"/home/u/-"}, ""},
      {{"qvod://"}, A::Open, {"qvod:/"}, ""},                                 // no relative path
      {{"a.mkv", "--help"}, A::Help, {"/home/u/a.mkv"}, ""},
      {{"-h"}, A::Help, {}, ""},
      {{"--version"}, A::Version, {}, ""},
      {{"--version", "--help"}, A::Help, {}, ""},
      {{"a.mkv", "--fullscreen", "b.mkv"}, A::UnknownOption, {"/home/u/a.mkv"}, "--fullscreen"},
      {{"-x"}, A::UnknownOption, {}, "-x"},
      {{}, A::Open, {}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, "/home/u");
    // Each argument list is joined into one line so a failure shows which case failed.
    const std::string args = join(c.args, " ");
    EXPECT_EQ(line.action, c.action) << args;
    EXPECT_EQ(line.items, c.items) << args;
    EXPECT_EQ(line.bad_option, c.bad) << args;
  }
  // Without a known start folder a relative path stays as it is.
  EXPECT_EQ(read_command_line({"a.mkv"}, "").items, std::vector<std::string>{"a.mkv"});
  // The usage text must list --version, and the version text starts with "Morvel ".
  EXPECT_NE(usage_text("morvel").find("--version"), std::string::npos);
  EXPECT_EQ(version_text().rfind("Morvel ", 0), 0u);
}

TEST(HandOffMessage, ItemsAndIdsComeThroughWholeAndOlderCopiesReadTheItems) {
  const HandOffMessage message{
      {"/m/line\nbreak.mp4", "/m/a|b c.mkv", "/m/50% #1?.mp4", "/m/第一集.mkv", "/m/ blank ",
       "http://media.test/v.mp4?a=1&b=2", "#relative.mkv"},
      "host;1234;_TIME5678",
      "token-abc"};
  const std::string text = hand_off_text(message);
  const HandOffMessage read = read_hand_off_text(text);
  ASSERT_EQ(read.items.size(), message.items.size());
  // Every item but the last comes back unchanged.
  EXPECT_EQ(std::vector<std::string>(read.items.begin(), read.items.end() - 1),
            std::vector<std::string>(message.items.begin(), message.items.end() - 1));
  // The last item gets a "./" prefix, so its line no longer starts with "#".
  EXPECT_EQ(read.items.back(), "./#relative.mkv");
  EXPECT_EQ(read.startup_id, message.startup_id);
  EXPECT_EQ(read.activation_token, message.activation_token);

  // An older running copy reads the text as a drop of several files: comment
  // lines left out, file:// addresses made paths.
  std::vector<std::string> older;
  for (const std::string& line : dropped_items(text)) older.push_back(path_of_file_uri(line));
  // Only the first six items are compared against what was sent.
  EXPECT_EQ(std::vector<std::string>(older.begin(), older.begin() + 6),
            std::vector<std::string>(message.items.begin(), message.items.begin() + 6));

  // An id with blanks or control characters is left out, not split into lines.
  EXPECT_EQ(read_hand_off_text(hand_off_text({{}, "a b", "x\ny"})).startup_id, "");
  EXPECT_EQ(read_hand_off_text(hand_off_text({{}, "a b", "x\ny"})).activation_token, "");
}

TEST(HandOffMessage, TheTextOfAnOlderSecondStartStillReads) {
  struct Case { const char* text; std::vector<std::string> items; };
  const Case cases[] = {
      {"", {}},
      {"\"/home/u/My Videos/a b.mkv\"", {"\"/home/u/My Videos/a b.mkv\""}},   // whole text
      {"/m/a.mkv b.mkv", {"/m/a.mkv b.mkv"}},
      {"/m/d.mkv\nfile:///m/e%20f.mkv\n\n# note\n", {"/m/d.mkv", "/m/e f.mkv"}},
  };
  for (const Case& c : cases) {
    const HandOffMessage read = read_hand_off_text(c.text);
    EXPECT_EQ(read.items, c.items) << c.text;
    // No older text carries a startup id or an activation token.
    EXPECT_EQ(read.startup_id + read.activation_token, "");
  }
}

}  // namespace
}  // namespace morvel
