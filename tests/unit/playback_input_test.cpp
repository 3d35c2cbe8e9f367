/*
 * Tests the seek bar, volume and key input of the playback parts from `PlaybackFixture`. The seek
 * track there is 110 px with a 10 px thumb, so the thumb runs 100 px, and a 1000 s medium maps 1
 * px to 10 s. The volume track maps 1 px to 1 % in the same way. Presses take effect only with the
 * left button, on a loaded item and in the player view. Seeks stop 2 s short of the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parts/playback/key_input.h"
#include "parts/playback/mouse_buttons.h"
#include "parts/playback/seek_bar_input.h"
#include "parts/playback/volume_input.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct PlayerInputTest : PlaybackFixture, ::testing::Test {
  SeekBarInput& seek = playback_parts.seek_bar;
  VolumeInput& volume = playback_parts.volume;
  KeyInput& keys = playback_parts.keys;
};

// Names the seek bar element that receives the press.
enum class Part { Track, Thumb, Played, Downloaded };

struct ReleaseCase {
  Part part;
  int thumb;   // the thumb's left edge when released (run 100)
  int position;
};

TEST_F(PlayerInputTest, ReleasingTheSeekBarSeeksToTheThumb) {
  // Track and thumb seek to exactly left × 10 s. The played and downloaded parts land 2 s earlier,
  // 50 px giving 498, but never before 0. A track press at 110 is held to 100 and then to 998, 2 s
  // before the end.
  const ReleaseCase cases[] = {
      {Part::Track, 50, 500},
      {Part::Thumb, 50, 500},     // exactly where it was dropped
      {Part::Thumb, 2, 20},
      {Part::Thumb, 0, 0},
      {Part::Played, 50, 498},
      {Part::Played, 0, 0},       // never before the start
      {Part::Downloaded, 50, 498},
      {Part::Track, 110, 998},    // past the end: 2 s before it
  };
  for (const ReleaseCase& c : cases) {
    playing(0, 1000);
    switch (c.part) {
      case Part::Track: seek.track_press(kLeftButton, c.thumb); seek.track_release(); break;
      case Part::Thumb:
        ui.seek_thumb.rect.left = 0;
        // The thumb is taken at x=700 from left 0, so the drag to 700 + `c.thumb` moves it by
        // exactly `c.thumb` px.
        seek.thumb_press(kLeftButton, 700);
        seek.thumb_drag(true, 700 + c.thumb);
        seek.thumb_release();
        break;
      case Part::Played: seek.played_press(kLeftButton, c.thumb); seek.played_release(); break;
      case Part::Downloaded: seek.downloaded_press(kLeftButton, c.thumb); seek.downloaded_release(); break;
    }
    EXPECT_EQ(player.position_, c.position) << static_cast<int>(c.part) << " at " << c.thumb;
  }
}

TEST_F(PlayerInputTest, APressMovesThumbAndPlayedPartOnlyWithTheLeftButtonOnALoadedItem) {
  playing(0, 1000);
  // The right button moves nothing. A left press on the played part moves the thumb and the played
  // width to the pressed pixel.
  seek.track_press(kRightButton, 40);
  EXPECT_EQ(ui.seek_thumb.rect.left, 0);
  seek.played_press(kLeftButton, 40);   // pixels, where the user pressed
  EXPECT_EQ(ui.seek_thumb.rect.left, 40);
  EXPECT_EQ(ui.seek_played.rect.width, 40);

  // With no URL loaded, a left press and release change nothing and send no player calls.
  player.url_.clear();
  seek.track_press(kLeftButton, 70);
  seek.track_release();
  EXPECT_EQ(ui.seek_thumb.rect.left, 40);
  EXPECT_TRUE(player.calls.empty());
}

// The thumb follows the pointer from where it was taken, whatever its own
// place meanwhile (it moves under the pointer), stays on the track, and the
// monitor's ticks leave it alone until the release seeks where it stands.
TEST_F(PlayerInputTest, TheDraggedThumbFollowsThePointerAndTheTicksLeaveItAlone) {
  playing(100, 1000);
  monitor_timer->set_enabled(true);
  ui.seek_thumb.rect.left = 10;
  seek.thumb_press(kLeftButton, 500.0);
  // Moves are measured from the press at 500 with the thumb at 10: 530 gives 40, 550.4 gives 60,
  // 800 is held to 100 and 200 is held to 0. The release at 85 seeks to 850 s.
  const std::pair<double, int> moves[] = {{530, 40}, {550.4, 60}, {800, 100}, {200, 0}, {575, 85}};
  for (const auto& [x, left] : moves) {
    seek.thumb_drag(true, x);
    EXPECT_EQ(ui.seek_thumb.rect.left, left) << x;
    EXPECT_EQ(ui.seek_played.rect.width, left) << x;
    ASSERT_TRUE(monitor().tick());
    EXPECT_EQ(ui.seek_thumb.rect.left, left) << "moved by the tick at " << x;
  }
  seek.thumb_release();
  EXPECT_EQ(player.position_, 850);
  player.position_ = 120;
  ASSERT_TRUE(monitor().tick());
  // After the release, a tick at 120 s draws the thumb at 12 px again.
  EXPECT_EQ(ui.seek_thumb.rect.left, 12) << "released, the ticks move it again";
  seek.thumb_drag(true, 900);
  EXPECT_EQ(ui.seek_thumb.rect.left, 12) << "not taken: a move does nothing";
  seek.thumb_press(kRightButton, 500);
  seek.thumb_drag(true, 600);
  EXPECT_EQ(ui.seek_thumb.rect.left, 12) << "the right button takes nothing";
}

TEST_F(PlayerInputTest, AClickOnTheVolumeTrackSetsTheVolumeThere) {
  playing(0, 1000);
  // A click at 40 sets 40 %, a click at 150 is held to 100 % and a click at 0 gives 0 %. The
  // status text, level width and knob all follow.
  const std::pair<int, int> clicks[] = {{40, 40}, {150, 100}, {0, 0}};
  for (const auto& [x, level] : clicks) {
    volume.volume_track_press(kLeftButton, x);
    EXPECT_EQ(player.volume_, level) << x;
    EXPECT_EQ(shown(status), "音量：" + std::to_string(level) + "%") << x;
    EXPECT_EQ(ui.volume_level.rect.width, level) << x;
    EXPECT_EQ(ui.volume_knob.rect.left, level) << x;   // the knob goes along
  }
  volume.volume_knob_drag(true, 25);
  EXPECT_EQ(player.volume_, 25);

  playback.view_mode = kWebView;
  // In the web view a press on the level part leaves the volume at 25.
  volume.volume_level_press(kLeftButton, 60);
  EXPECT_EQ(player.volume_, 25);
}

TEST_F(PlayerInputTest, TheWheelStepsTheVolumeInThePlayerView) {
  playing(0, 1000);
  volume.volume_track_press(kLeftButton, 50);
  // Each wheel notch is 5 %: from 50 to 55, 50, 45, then +3 notches to 60.
  const std::pair<int, int> turns[] = {{1, 55}, {-1, 50}, {-1, 45}, {3, 60}};
  for (const auto& [notches, level] : turns) {
    volume.wheel(notches);
    EXPECT_EQ(player.volume_, level) << notches;
    EXPECT_EQ(shown(status), "音量：" + std::to_string(level) + "%");
    EXPECT_EQ(ui.volume_knob.rect.left, level);
  }
  playback_parts.transport.transport_command(kMute);
  player.calls.clear();
  volume.wheel(1);
  // While muted, a wheel turn first unmutes and then sets the volume, here 65.
  EXPECT_EQ(player.calls, (std::vector<std::string>{"mute=0", "volume=65"}));

  playback.view_mode = kWebView;
  volume.wheel(1);
  EXPECT_EQ(player.volume_, 65) << "the player is not shown";
}

TEST_F(PlayerInputTest, ChangingTheVolumeWhileMutedUnmutesFirst) {
  playing(0, 1000);
  playback_parts.transport.transport_command(kMute);   // muted through the button
  player.calls.clear();
  keys.key_down(Key::Up);
  // The Up key while muted unmutes first, then raises the volume to 60, and the mute button's
  // tooltip goes back to its unmuted text.
  EXPECT_EQ(player.calls, (std::vector<std::string>{"mute=0", "volume=60"}));
  show_state();
  EXPECT_EQ(ui.transport_buttons[kMute].tooltip, "静音");
  EXPECT_EQ(shown(status), "音量：60%");
  EXPECT_EQ(ui.volume_knob.rect.left, 60);
  EXPECT_EQ(ui.volume_level.rect.width, 60);
}

struct KeyCase {
  const char* what;
  Key key;
  int position;
  int to;
};

TEST_F(PlayerInputTest, ArrowKeysSeekTenSecondsWithinTheMedia) {
  // Arrow keys seek ±10 s, held at 0 and at 998, 2 s before the end. The seek is a relative
  // `seek_by`, and none is sent from position 0.
  const KeyCase cases[] = {
      {"left at 5 s", Key::Left, 5, 0},
      {"left at 0 s", Key::Left, 0, 0},
      {"left", Key::Left, 300, 290},
      {"right", Key::Right, 300, 310},
      {"right near the end", Key::Right, 995, 998},
  };
  for (const KeyCase& c : cases) {
    playing(c.position, 1000);
    monitor_timer->set_enabled(false);
    player.calls.clear();
    EXPECT_TRUE(keys.key_down(c.key)) << c.what;
    EXPECT_EQ(player.position_, c.to) << c.what;
    // A key seek re-enables the monitor and does not run the pump from inside the handler.
    EXPECT_TRUE(monitor().enabled()) << c.what;
    // A jump to a keyframe, never an exact seek (those are the thumb's).
    const std::vector<std::string> jump =
        c.position > 0 ? std::vector<std::string>{"seek_by=" + std::to_string(c.to - c.position)}
                       : std::vector<std::string>{};
    EXPECT_EQ(player.calls, jump) << c.what;
    // The window's pending events run once the key's handler returned, not
    // nested inside it (where they held the picture back).
    EXPECT_EQ(pump.runs, 0) << c.what;
  }
  // The last case left the player at 998 s, drawn at 100 px with the time as 16:38 of 16:40.
  EXPECT_EQ(ui.seek_thumb.rect.left, 100);   // drawn where the player went
  EXPECT_EQ(ui.time_label.caption, "16:38 / 16:40");
}

TEST_F(PlayerInputTest, KeysActOnlyInThePlayerView) {
  playing(300, 1000);
  // Outside the player view every key returns false, sends nothing and leaves the monitor and the
  // pump alone.
  playback.view_mode = kTvView;
  monitor_timer->set_enabled(false);
  for (Key key : {Key::Space, Key::Left, Key::Up, Key::Right, Key::Down}) {
    EXPECT_FALSE(keys.key_down(key));
  }
  EXPECT_TRUE(player.calls.empty());
  EXPECT_FALSE(monitor().enabled());
  EXPECT_EQ(pump.runs, 0);

  playback.view_mode = kPlayerView;   // the media keys are the remote control's
  EXPECT_FALSE(keys.key_down(Key::MediaStop));
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerInputTest, SpaceAndDoubleClicksRunTheirCommands) {
  // `record_transport` routes transport commands to `rec`, so the log shows which command each
  // input chose.
  record_transport();
  playing(300, 1000);
  keys.key_down(Key::Space);
  keys.video_double_click();
  keys.window_double_click();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"transport_command play_pause", "transport_command full_screen", "press_window_button maximise"}));

  rec.log.clear();
  // After a right-button press is recorded in the click guard, the next window double click is
  // swallowed and disarms the guard.
  playback.click_guard.pressed(3);   // the press was the right button
  keys.window_double_click();
  EXPECT_TRUE(rec.log.empty());
  EXPECT_FALSE(playback.click_guard.armed());
}

}  // namespace
}  // namespace morvel
