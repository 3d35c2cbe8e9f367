/*
 * Exercises MediaRemote, which reports playback status to the desktop's media controls and carries
 * out their commands, along with the helpers for screen blanking, dropped items and position
 * jumps. RemoteFixture wires a WindowHarness into the real hand-off, volume, episode, track, menu
 * and key parts. It points every transport, window and quit dependency at the recorder h.rec, so a
 * test reads the recorder's log to see what was sent. Tests set the fake player's fields directly,
 * call one remote method, and compare the resulting status or log. Table rows each build a fresh
 * fixture, so no log or state carries over between them.
 */
#include <gtest/gtest.h>

#include "parts/app/hand_off.h"
#include "parts/app/media_remote.h"
#include "parts/app/screen_awake.h"
#include "parts/playback/track_carry.h"
#include "parts/shell/status_strip.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/window_harness.h"

namespace morvel {
namespace {

using namespace morvel::testing;
using Playing = RemoteStatus::Playing;

// Members are built in declaration order, so hand_off, volume, episodes and tracks exist before
// menu, keys and remote take references to them.
struct RemoteFixture {
  RemoteFixture() {
    // The player view is the only view in which status reports anything but Stopped.
    h.playback.view_mode = kPlayerView;
    // Replaces the quiet present hook with one that writes "present" to the recorder's log.
    hooks.present = [this] { h.rec.log.push_back("present"); };
  }
  WindowHarness h;
  // The quiet hooks do nothing, so only hooks a test replaces leave a trace.
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  HandOff hand_off{hand_off_deps(h, hooks, h.rec)};
  VolumeInput volume{h.player, h.ui, h.status, h.playback, h.rec};
  Episodes episodes{episodes_deps(h)};
  TrackCarry tracks{h.player, h.playback};
  PlayerMenu menu{PlayerMenu::Deps{.player = h.player,
                                   .menus = h.menus,
                                   .shell_state = h.shell_state,
                                   .episodes = episodes,
                                   .tracks = tracks,
                                   .transport = h.rec,
                                   .window = h.rec}};
  KeyInput keys{KeyInput::Deps{.player = h.player,
                               .ui = h.ui,
                               .playback = h.playback,
                               .monitor_timer = *h.monitor_timer,
                               .volume = volume,
                               .transport = h.rec,
                               .window = h.rec}};
  MediaRemote remote{MediaRemote::Deps{.player = h.player,
                                       .playback = h.playback,
                                       .hand_off = hand_off,
                                       .keys = keys,
                                       .volume = volume,
                                       .menu = menu,
                                       .monitor_timer = *h.monitor_timer,
                                       .transport = h.rec,
                                       .quit = h.rec,
                                       .window = h.rec}};
};

// Playing, Buffering and Preparing report Playing. Paused and Reconnecting report Paused. Stopped,
// Ended and Idle report Stopped, and so does an empty url or the web view whatever the state. In
// these rows the screen is kept awake only when Playing is reported for an item with video.
TEST(MediaRemote, PlaybackStatusFollowsThePlayerInThePlayerView) {
  using S = PlayerState;
  struct Case { const char* url; S state; MainView view_mode; bool video; Playing want; bool awake; };
  const Case cases[] = {
      {"/v/a.mp4", S::Playing, kPlayerView, true, Playing::Playing, true},
      {"/v/a.mp4", S::Playing, kPlayerView, false, Playing::Playing, false},  // sound: may blank
      {"/v/a.mp4", S::Buffering, kPlayerView, true, Playing::Playing, true},
      {"/v/a.mp4", S::Preparing, kPlayerView, true, Playing::Playing, true},
      {"/v/a.mp4", S::Paused, kPlayerView, true, Playing::Paused, false},
      // A lost connection rests where it stopped until it plays again.
      {"http://m.test/a.mp4", S::Reconnecting, kPlayerView, true, Playing::Paused, false},
      {"/v/a.mp4", S::Stopped, kPlayerView, true, Playing::Stopped, false},
      {"/v/a.mp4", S::Ended, kPlayerView, true, Playing::Stopped, false},
      {"/v/a.mp4", S::Idle, kPlayerView, true, Playing::Stopped, false},   // could not be opened
      {"", S::Playing, kPlayerView, true, Playing::Stopped, false},
      {"/v/a.mp4", S::Playing, kWebView, true, Playing::Stopped, false},   // a web page is the main view
  };
  for (const Case& c : cases) {
    RemoteFixture f;
    f.h.player.url_ = c.url;
    f.h.player.enter(c.state);
    f.h.playback.view_mode = c.view_mode;
    const RemoteStatus s = f.remote.status(c.video);
    EXPECT_EQ(s.playing, c.want) << c.url << " " << c.state << " " << c.view_mode;
    EXPECT_EQ(s.keeps_screen_awake, c.awake) << c.url << " " << c.state;
    // Play and pause are offered together, exactly when the player view has a non-empty url,
    // whatever the player state.
    EXPECT_EQ(s.can_play, c.view_mode == kPlayerView && *c.url != '\0');
    EXPECT_EQ(s.can_pause, s.can_play);
  }
}

TEST(MediaRemote, MetadataNamesTheItemAndANewItemGetsANewTrack) {
  RemoteFixture f;
  // With nothing loaded there is no track.
  EXPECT_EQ(f.remote.status(true).track_id, kNoTrack);
  f.h.player.url_ = "/v/My Clip.mp4";
  f.h.player.enter(PlayerState::Playing);
  f.h.player.duration_ = 90;
  f.h.player.position_ = 12;
  f.h.player.volume_ = 40;
  f.h.playback.now_playing.start("My Clip.mp4");
  const RemoteStatus first = f.remote.status(true);
  EXPECT_EQ(first.title, "My Clip.mp4");
  // The local path is reported as a file address, with the blank escaped as %20.
  EXPECT_EQ(first.url, "file:///v/My%20Clip.mp4");
  // Seconds become microseconds: 90 s gives 90'000'000 and 12 s gives 12'000'000. Volume 40 of 100
  // is reported as 0.4.
  EXPECT_EQ(first.length_us, 90'000'000);
  EXPECT_EQ(first.position_us, 12'000'000);
  EXPECT_DOUBLE_EQ(first.volume, 0.4);
  EXPECT_TRUE(first.can_seek);
  EXPECT_NE(first.track_id, kNoTrack);
  // The same url keeps its id and a new url gets a new one, so the id follows the item rather than
  // the call.
  EXPECT_EQ(f.remote.status(true).track_id, first.track_id);
  f.h.player.url_ = "http://media.test/b.mp4";
  EXPECT_NE(f.remote.status(true).track_id, first.track_id);
}

// The rows differ in the third dash-separated field of ep_key. Previous is offered only when that
// field is a number above zero, and next when it is a number unless the server answered None. A
// key of "0", or one whose field is not a number, offers neither.
TEST(MediaRemote, EpisodeKeysAreAvailableAsTheEpisodeAllows) {
  struct Case { const char* ep_key; NextLookup next_lookup; bool previous; bool next; };
  using L = NextLookup;
  const Case cases[] = {
      {"0", L::NotAsked, false, false},             // no series episode (a local file)
      {"12-0-0-title", L::NotAsked, false, true},   // the first episode: nothing before it
      {"12-0-3-title", L::NotAsked, true, true},
      {"12-0-3-title", L::None, true, false},       // the server said there is no next one
      {"12-0-x-title", L::NotAsked, false, false},  // no key
  };
  for (const Case& c : cases) {
    RemoteFixture f;
    f.h.playback.ep_key = c.ep_key;
    f.h.playback.next_lookup = c.next_lookup;
    const RemoteStatus s = f.remote.status(true);
    EXPECT_EQ(s.can_go_previous, c.previous) << c.ep_key;
    EXPECT_EQ(s.can_go_next, c.next) << c.ep_key;
  }
}

// A pointer to a member lets one table drive every command. play sends the toggle only when not
// playing, pause only when playing, and play_pause always sends it.
TEST(MediaRemote, CommandsGoThroughTheTransportCommands) {
  struct Case {
    void (MediaRemote::*command)();
    bool playing;   // the play button shows "pause"
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {&MediaRemote::play_pause, false, {"transport_command play_pause"}},
      {&MediaRemote::play_pause, true, {"transport_command play_pause"}},
      {&MediaRemote::play, false, {"transport_command play_pause"}},
      {&MediaRemote::play, true, {}},
      {&MediaRemote::pause, true, {"transport_command play_pause"}},
      {&MediaRemote::pause, false, {}},
      {&MediaRemote::stop, true, {"transport_command stop"}},
      {&MediaRemote::next, true, {"transport_command next_episode"}},
      {&MediaRemote::previous, true, {"transport_command previous_episode"}},
      {&MediaRemote::quit, true, {"quit"}},
  };
  for (const Case& c : cases) {
    RemoteFixture f;
    f.h.playback.playing = c.playing;
    (f.remote.*c.command)();
    EXPECT_EQ(f.h.rec.log, c.log);
  }
}

// media_key returns true for every media key, even when nothing needs sending, as for pause while
// already paused.
TEST(MediaRemote, MediaKeysSendWhatTheDesktopsBridgeSends) {
  struct Case { Key key; bool playing; std::vector<std::string> log; };
  const Case cases[] = {
      {Key::MediaPlay, false, {"transport_command play_pause"}},   // play / pause in one key
      {Key::MediaPlay, true, {"transport_command play_pause"}},
      {Key::MediaPause, true, {"transport_command play_pause"}},
      {Key::MediaPause, false, {}},                       // paused already
      {Key::MediaStop, true, {"transport_command stop"}},
      {Key::MediaNext, true, {"transport_command next_episode"}},
      {Key::MediaPrevious, true, {"transport_command previous_episode"}},
  };
  for (const Case& c : cases) {
    RemoteFixture f;
    f.h.playback.playing = c.playing;
    EXPECT_TRUE(f.remote.media_key(c.key));
    EXPECT_EQ(f.h.rec.log, c.log);
  }
  RemoteFixture f;
  // A non-media key returns false and logs nothing.
  EXPECT_FALSE(f.remote.media_key(Key::Space));   // the window's own keys are not the remote's
  EXPECT_TRUE(f.h.rec.log.empty());
}

// set_rate sets the player's rate and checks the speed menu item equal to it. A rate above the
// range is clamped to kMaximumRate, and a rate between items checks none. A menu click sets the
// same player rate.
TEST(MediaRemote, TheRateIsThePlayerMenusSpeedAndZeroPauses) {
  RemoteFixture f;
  f.remote.set_rate(1.5);
  EXPECT_DOUBLE_EQ(f.h.player.rate(), 1.5);
  EXPECT_DOUBLE_EQ(f.remote.status(true).rate, 1.5);
  EXPECT_TRUE(f.h.menus.item("speed_150").checked);
  EXPECT_FALSE(f.h.menus.item("speed_100").checked);
  f.remote.set_rate(9);   // held to the range offered
  EXPECT_DOUBLE_EQ(f.h.player.rate(), kMaximumRate);
  EXPECT_TRUE(f.h.menus.item("speed_200").checked);
  f.remote.set_rate(1.1);   // between the items: none checked
  EXPECT_DOUBLE_EQ(f.h.player.rate(), 1.1);
  EXPECT_FALSE(f.h.menus.item("speed_100").checked);
  EXPECT_FALSE(f.h.menus.item("speed_125").checked);
  f.menu.click("speed_50");
  EXPECT_DOUBLE_EQ(f.h.player.rate(), 0.5);
  EXPECT_TRUE(f.h.menus.item("speed_50").checked);

  f.h.playback.playing = true;
  // A rate of zero is taken as pause: while playing it sends the play/pause toggle and leaves the
  // rate at the earlier 0.5.
  f.remote.set_rate(0);
  EXPECT_EQ(f.h.rec.log, std::vector<std::string>{"transport_command play_pause"});   // paused
  EXPECT_DOUBLE_EQ(f.h.player.rate(), 0.5);
}

// seek takes a relative offset in microseconds, and position_ shows whole seconds. From 100 s, an
// offset of +30.4 s shows as 130.
TEST(MediaRemote, SeeksAndVolumeGoThroughTheKeysSteps) {
  RemoteFixture f;
  f.h.player.url_ = "/v/a.mp4";
  f.h.player.enter(PlayerState::Playing);
  f.h.player.duration_ = 600;
  f.h.player.position_ = 100;
  f.remote.seek(30'400'000);
  EXPECT_EQ(f.h.player.position_, 130);
  f.remote.seek(-500'000'000);
  EXPECT_EQ(f.h.player.position_, 0);   // not before the start
  EXPECT_TRUE(f.h.monitor().enabled());      // the monitor runs again

  f.h.player.position_ = 50;
  const std::string track = f.remote.status(true).track_id;
  // set_position takes an absolute time in microseconds. It acts only for the current track id and
  // for a time within the duration; 700 s against a 600 s item is ignored.
  f.remote.set_position("/org/morvel/track/other", 200'000'000);
  EXPECT_EQ(f.h.player.position_, 50);  // another track: ignored
  f.remote.set_position(track, 700'000'000);
  EXPECT_EQ(f.h.player.position_, 50);  // past the end: ignored
  f.remote.set_position(track, 200'000'000);
  EXPECT_EQ(f.h.player.position_, 200);

  // To the microsecond, as the desktop asks.
  f.remote.seek(250'000);
  EXPECT_EQ(f.h.player.position_us(), 200'250'000);
  EXPECT_EQ(f.remote.status(true).position_us, 200'250'000);
  f.remote.seek(-100'000);
  EXPECT_EQ(f.h.player.position_us(), 200'150'000);
  f.remote.seek(900'000'000);
  EXPECT_EQ(f.h.player.position_, 598);   // past the end: 2 s before it, as the arrow keys

  // set_volume maps 0 to 1 onto 0 to 100, so 0.3 gives 30. When muted it first sends the mute
  // toggle. Values above 1 are clamped to 100.
  f.h.player.mute_ = true;
  f.remote.set_volume(0.3);
  EXPECT_EQ(f.h.player.volume_, 30);
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"transport_command mute"}));  // unmuted first
  f.remote.set_volume(7.0);
  EXPECT_EQ(f.h.player.volume_, 100);
}

TEST(MediaRemote, OpenUriIsAHandOffAndRaiseShowsTheWindow) {
  RemoteFixture f;
  f.remote.raise();
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"present_window"}));

  f.h.rec.log.clear();
  f.remote.open_uri("file:///v/My%20Clip.mp4");
  EXPECT_EQ(f.h.player.url(), "/v/My Clip.mp4");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "My Clip.mp4|/v/My Clip.mp4|0");
  EXPECT_EQ(f.h.rec.log.front(), "present_window");
  EXPECT_TRUE(f.h.engine_check().enabled());   // the engine check runs again, as for a second start
}

// While playing, the expected position is the old one plus the elapsed time. Being one second off
// is tolerated (10 to 12 in 1 s), while 30 s either way is a jump. While paused no movement is
// expected, so any change counts. The move to Stopped in the last row does not count.
TEST(PositionJumped, OnlyMovesOtherThanPlayingCount) {
  struct Case { Playing before; std::int64_t from_s; Playing after; std::int64_t to_s;
                std::int64_t elapsed_s; bool want; };
  const Case cases[] = {
      {Playing::Playing, 10, Playing::Playing, 11, 1, false},
      {Playing::Playing, 10, Playing::Playing, 12, 1, false},   // whole seconds wobble
      {Playing::Playing, 10, Playing::Playing, 40, 1, true},
      {Playing::Playing, 40, Playing::Playing, 10, 1, true},
      {Playing::Paused, 10, Playing::Paused, 10, 30, false},    // time passes, nothing plays
      {Playing::Paused, 10, Playing::Paused, 40, 1, true},
      {Playing::Playing, 40, Playing::Stopped, 0, 1, false},    // a stop is no seek
  };
  for (const Case& c : cases) {
    RemoteStatus a, b;
    // A shared track id leaves only playing state and position to differ.
    a.track_id = b.track_id = "/org/morvel/track/1";
    a.playing = c.before;
    b.playing = c.after;
    a.position_us = c.from_s * 1'000'000;
    b.position_us = c.to_s * 1'000'000;
    EXPECT_EQ(position_jumped(a, b, c.elapsed_s * 1'000'000), c.want) << c.from_s << "->" << c.to_s;
  }
}

// Records each inhibit and release, so the test can count what ScreenAwake asked for.
class CountingScreenSaver : public ScreenSaver {
public:
  void inhibit(const std::string& reason) override { log.push_back("inhibit " + reason); }
  void release() override { log.push_back("release"); }
  std::vector<std::string> log;
};

// ScreenAwake inhibits only when the state changes from not wanted to wanted, and releases only on
// the change back; repeated calls with the same value do nothing. Leaving the scope while held
// gives the final release.
TEST(ScreenAwake, OneInhibitionWhileWantedReleasedWhenNotOrAtTheEnd) {
  CountingScreenSaver saver;
  {
    ScreenAwake awake(saver);
    awake.want(false);
    awake.want(true);
    awake.want(true);
    awake.want(false);
    awake.want(false);
    awake.want(true);
    EXPECT_TRUE(awake.held());
  }
  const std::string inhibit = std::string("inhibit ") + kAwakeReason;
  EXPECT_EQ(saver.log, (std::vector<std::string>{inhibit, "release", inhibit, "release"}));
}

// dropped_items splits at line breaks, CRLF included, and trims blanks around each line. It drops
// empty lines and lines starting with "#". Inner blanks, as in "b c.mkv", are kept, and file
// addresses are not decoded here.
TEST(DroppedItems, OneItemPerLineWithoutCommentsOrBlanks) {
  EXPECT_EQ(dropped_items("# from a file manager\r\nfile:///v/a.mp4\r\n\r\n  /v/b c.mkv \r\n"),
            (std::vector<std::string>{"file:///v/a.mp4", "/v/b c.mkv"}));
  EXPECT_EQ(dropped_items("http://media.test/x.mp4"),
            (std::vector<std::string>{"http://media.test/x.mp4"}));
  EXPECT_TRUE(dropped_items("\n \n").empty());
}

// From compact player mode, open_dropped decodes file addresses and plays the first item. It
// writes every item to date_f.dat in drop order and makes all three the play run, so next is
// offered and previous is not. The web address gets an empty title in its list line.
TEST(OpenDropped, TheFirstPlaysAndTheOthersGoToTheLocalListInOrder) {
  RemoteFixture f;
  f.h.shell_state.compact = CompactMode::Player;
  f.hand_off.open_dropped({"file:///v/a%20b.mp4", "/v/c.mkv", "http://media.test/d.mp4"});
  EXPECT_EQ(f.h.player.url(), "/v/a b.mp4");
  EXPECT_EQ(f.h.player.calls.back(), "play");
  EXPECT_EQ(f.h.playback.item_key, "/v/a b.mp4");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 1), "a b.mp4|/v/a b.mp4|0");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 2), "c.mkv|/v/c.mkv|0");
  EXPECT_EQ(f.h.lists.list_line("date_f.dat", 3), "|http://media.test/d.mp4|0");
  // They play one after another, and the desktop may move on to the second.
  EXPECT_EQ(f.h.playback.run,
            (std::vector<std::string>{"/v/a b.mp4", "/v/c.mkv", "http://media.test/d.mp4"}));
  EXPECT_TRUE(f.remote.status(true).can_go_next);
  EXPECT_FALSE(f.remote.status(true).can_go_previous);
  // As a handed-over item: the normal window, the player page and view.
  EXPECT_EQ(f.h.rec.log, (std::vector<std::string>{"leave_compact", "select_tab player_tab", "show_view player_view",
                                                   "clear_episode_list", "select_tab player_tab",
                                                   "select_tab local_list_tab"}));
}

// Empty and blank-only entries are dropped, and with none left neither the player nor the window
// is touched.
TEST(OpenDropped, NothingUsableChangesNothing) {
  RemoteFixture f;
  f.hand_off.open_dropped({"", "  "});
  EXPECT_TRUE(f.h.player.calls.empty());
  EXPECT_TRUE(f.h.rec.log.empty());
}

}  // namespace
}  // namespace morvel
