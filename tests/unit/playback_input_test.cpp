#include <gtest/gtest.h>

#include "playback/key_input.h"
#include "playback/mouse_buttons.h"
#include "playback/seek_bar_input.h"
#include "playback/volume_input.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct PlayerInputTest : PlaybackFixture, ::testing::Test {
  SeekBarInput& seek = playback_parts.seek_bar;
  VolumeInput& volume = playback_parts.volume;
  KeyInput& keys = playback_parts.keys;
};

enum class Part { Track, Thumb, Played, Downloaded };

struct ReleaseCase {
  Part part;
  int thumb;   // the thumb's left edge when released (run 100)
  int position;
};

TEST_F(PlayerInputTest, ReleasingTheSeekBarSeeksToTheThumb) {
  const ReleaseCase cases[] = {
      {Part::Track, 50, 500},
      {Part::Thumb, 50, 498},
      {Part::Thumb, 2, 20},       // at the far left: no 2 s back
      {Part::Thumb, 0, 0},
      {Part::Played, 50, 498},
      {Part::Played, 0, 0},       // never before the start
      {Part::Downloaded, 50, 498},
      {Part::Track, 110, 998},    // past the end: 2 s before it
  };
  for (const ReleaseCase& c : cases) {
    playing(0, 1000);
    switch (c.part) {
      case Part::Track: seek.gunt_MouseDown(kLeftButton, c.thumb); seek.gunt_MouseUp(); break;
      case Part::Thumb: ui.gunt1.rect.left = c.thumb; seek.gunt1_MouseUp(); break;
      case Part::Played: seek.gunt2_MouseDown(kLeftButton, c.thumb); seek.gunt2_MouseUp(); break;
      case Part::Downloaded: seek.huan_MouseDown(kLeftButton, c.thumb); seek.huan_MouseUp(); break;
    }
    EXPECT_EQ(player.position_, c.position) << static_cast<int>(c.part) << " at " << c.thumb;
  }
}

TEST_F(PlayerInputTest, APressMovesThumbAndPlayedPartOnlyWithTheLeftButtonOnALoadedItem) {
  playing(0, 1000);
  seek.gunt_MouseDown(kRightButton, 40);
  EXPECT_EQ(ui.gunt1.rect.left, 0);
  seek.gunt2_MouseDown(kLeftButton, 40);   // pixels, where the user pressed
  EXPECT_EQ(ui.gunt1.rect.left, 40);
  EXPECT_EQ(ui.gunt2.rect.width, 40);

  player.url_.clear();
  seek.gunt_MouseDown(kLeftButton, 70);
  seek.gunt_MouseUp();
  EXPECT_EQ(ui.gunt1.rect.left, 40);
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerInputTest, DraggingTheThumbStaysOnTheTrack) {
  playing(0, 1000);
  ui.gunt1.rect.left = 50;
  const std::pair<int, int> moves[] = {{30, 80}, {50, 100}, {-200, 0}};
  for (const auto& [dx, left] : moves) {
    seek.gunt1_MouseMove(true, dx);
    EXPECT_EQ(ui.gunt1.rect.left, left) << dx;
    EXPECT_EQ(ui.gunt2.rect.width, left) << dx;
  }
  seek.gunt1_MouseMove(false, 30);
  EXPECT_EQ(ui.gunt1.rect.left, 0);
}

TEST_F(PlayerInputTest, AClickOnTheVolumeTrackSetsTheVolumeThere) {
  playing(0, 1000);
  const std::pair<int, int> clicks[] = {{40, 40}, {150, 100}, {0, 0}};
  for (const auto& [x, level] : clicks) {
    volume.yin_MouseDown(kLeftButton, x);
    EXPECT_EQ(player.volume_, level) << x;
    EXPECT_EQ(ui.zhun.caption, "音量：" + std::to_string(level) + "%") << x;
    EXPECT_EQ(ui.bo_y.rect.width, level) << x;
    EXPECT_EQ(ui.bo_v.rect.left, level) << x;   // the knob goes along
  }
  volume.bo_v_MouseMove(true, 25);
  EXPECT_EQ(player.volume_, 25);

  playback.view_mode = 1;
  volume.bo_y_MouseDown(kLeftButton, 60);
  EXPECT_EQ(player.volume_, 25);
}

TEST_F(PlayerInputTest, ChangingTheVolumeWhileMutedUnmutesFirst) {
  playing(0, 1000);
  playback_parts.transport.bo_but_Click(2);   // muted through the button
  player.calls.clear();
  keys.Form_KeyDown(kKeyUp);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"mute=0", "volume=60"}));
  EXPECT_EQ(ui.bo_but[2].tooltip, "静音");
  EXPECT_EQ(ui.zhun.caption, "音量：60%");
  EXPECT_EQ(ui.bo_v.rect.left, 60);
  EXPECT_EQ(ui.bo_y.rect.width, 60);
}

struct KeyCase {
  const char* what;
  int key;
  int position;
  int to;
};

TEST_F(PlayerInputTest, ArrowKeysSeekTenSecondsWithinTheMedia) {
  const KeyCase cases[] = {
      {"left at 5 s", kKeyLeft, 5, 0},
      {"left at 0 s", kKeyLeft, 0, 0},
      {"left", kKeyLeft, 300, 290},
      {"right", kKeyRight, 300, 310},
      {"right near the end", kKeyRight, 995, 998},
  };
  for (const KeyCase& c : cases) {
    playing(c.position, 1000);
    timer1->set_enabled(false);
    EXPECT_TRUE(keys.Form_KeyDown(c.key)) << c.what;
    EXPECT_EQ(player.position_, c.to) << c.what;
    EXPECT_TRUE(t1().enabled()) << c.what;
  }
  EXPECT_EQ(ui.gunt1.rect.left, 100);   // drawn where the player went
  EXPECT_EQ(ui.times.caption, "16:38 / 16:40");
}

TEST_F(PlayerInputTest, KeysActOnlyInThePlayerView) {
  playing(300, 1000);
  playback.view_mode = 3;
  timer1->set_enabled(false);
  for (int key : {kKeySpace, kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) {
    EXPECT_FALSE(keys.Form_KeyDown(key)) << key;
  }
  EXPECT_TRUE(player.calls.empty());
  EXPECT_FALSE(t1().enabled());
  EXPECT_EQ(pump.runs, 0);

  playback.view_mode = 2;   // other keys go on to the controls
  EXPECT_FALSE(keys.Form_KeyDown(65));
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerInputTest, SpaceAndDoubleClicksRunTheirCommands) {
  parts.transport = &rec;
  playing(300, 1000);
  keys.Form_KeyDown(kKeySpace);
  keys.Lqvod_DblClick();
  keys.Form_DblClick();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"bo_but_Click 0", "bo_but_Click 3", "npc_Click 1"}));

  rec.log.clear();
  playback.skip_click = 1;   // the press was the right button
  keys.Form_DblClick();
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(playback.skip_click, 0);
}

}  // namespace
}  // namespace morvel
