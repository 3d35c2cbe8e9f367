/*
 * Tests PlayerMenu through the shared PlaybackFixture. Clicks are made by item name, and the
 * results are read from three places: the fake player's recorded calls, the recorder log
 * `rec.log`, and the checked state and captions held in `menus`. Mouse presses on the video, the
 * cover and the picture are checked for whether they pop the player menu up or toggle playback.
 * The last test ties the menu to MenuRoutes, so any item routed to the player owner must be
 * accepted by a click.
 */
#include "parts/playback/player_menu.h"

#include <gtest/gtest.h>

#include "parts/playback/mouse_buttons.h"
#include "parts/app/menu_routes.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// `menu` is a reference into `playback_parts`, so its clicks act on the same fakes the fixture
// records.
struct PlayerMenuTest : PlaybackFixture, ::testing::Test {
  PlayerMenu& menu = playback_parts.menu;
};

// One radio group: its head name, the player call prefix and its item/mode pairs. The expected
// call is the prefix plus the mode, e.g. "set_picture=" with aspect_4_3's 2 gives "set_picture=2".
struct GroupCase {
  const char* group;
  const char* call;   // the player call, without the mode
  std::vector<std::pair<const char*, int>> items;
};

TEST_F(PlayerMenuTest, PictureAndChannelItemsPassTheirModeAndCheckOnlyThemselves) {
  // Nothing is loaded: the mode still goes to the player.
  const GroupCase groups[] = {
      {"frame", "set_picture=", {{"stretch", 0}, {"fit", 1}, {"aspect_4_3", 2}, {"aspect_5_4", 3}, {"aspect_16_9", 4}}},
      {"channels", "set_channel=",
       {{"stereo", 0}, {"left_channel", 1}, {"right_channel", 2}, {"left_to_both", 3}, {"right_to_both", 4}}},
  };
  for (const GroupCase& g : groups) {
    for (const auto& [name, mode] : g.items) {
      // Cleared per item so that each click's call is compared alone rather than accumulated.
      player.calls.clear();
      EXPECT_TRUE(menu.click(name));
      EXPECT_EQ(player.calls, (std::vector<std::string>{g.call + std::to_string(mode)})) << name;
      // Each item of the group must be checked exactly when it is the one clicked, so a click also
      // unchecks the group's earlier choice.
      for (const MenuItem& it : menus.item(g.group).items) {
        EXPECT_EQ(it.checked, it.name == name) << name << " / " << it.name;
      }
    }
  }
  EXPECT_TRUE(menus.item("do_nothing").checked);   // other groups untouched
}

TEST_F(PlayerMenuTest, TransportItemsRunTheirCommands) {
  // Transport commands go to `rec.log` instead of running, so the log shows which command each
  // item sends, in click order.
  record_transport();
  for (const char* name : {"play_pause", "stop", "full_screen", "mute"}) menu.click(name);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"transport_command play_pause", "transport_command stop",
                                               "transport_command full_screen", "transport_command mute"}));
}

TEST_F(PlayerMenuTest, PlayPauseInTheTvViewDoesNothing) {
  // Paused, so a play_pause would normally resume; in the TV view it must reach the player with no
  // call at all.
  playing(10, 100, PlayerState::Paused);
  playback.view_mode = kTvView;
  menu.click("play_pause");
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerMenuTest, AfterPlaybackItemsExcludeEachOther) {
  menu.click("power_off");
  EXPECT_TRUE(menus.item("power_off").checked);
  EXPECT_FALSE(menus.item("do_nothing").checked);
  menu.click("do_nothing");
  EXPECT_FALSE(menus.item("power_off").checked);
  EXPECT_TRUE(menus.item("do_nothing").checked);
}

TEST_F(PlayerMenuTest, CompactModeItemEntersOrLeavesByTheWindowsMode) {
  // Nothing shown: the window stays normal, and so do the item and its next click.
  menu.click("compact");
  // Captions are read only after show_state has refreshed them from `shell_state`.
  show_state();
  EXPECT_EQ(menus.item("compact").caption, "精简模式");
  menu.click("compact");
  // While `shell_state.compact` stays normal, both clicks press the window's compact button;
  // neither one leaves compact mode.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"press_window_button compact", "press_window_button compact"}));
  rec.log.clear();

  menu.click("compact");
  // The button press is only recorded, so the test sets the mode the window would have entered.
  shell_state.compact = CompactMode::Player;   // as the window enters it
  show_state();
  EXPECT_EQ(menus.item("compact").caption, "退出精简");
  menu.click("compact");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"press_window_button compact", "leave_compact"}));
  // In compact TV mode the caption shows the entering text, yet a click still leaves compact mode.
  shell_state.compact = CompactMode::Tv;   // compact TV: the item leaves it too
  show_state();
  EXPECT_EQ(menus.item("compact").caption, "精简模式");
  menu.click("compact");
  EXPECT_EQ(rec.log.back(), "leave_compact");
}

TEST_F(PlayerMenuTest, HeadsSeparatorsAndUnknownNamesAreNotActedOn) {
  // Group heads, separators, the settings head and unknown names return false and must touch
  // neither the log nor the player.
  for (const char* name : {"frame", "player_separator", "at_end", "settings", "nope"}) {
    EXPECT_FALSE(menu.click(name)) << name;
  }
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerMenuTest, WhichPressesPopTheMenuUp) {
  record_transport();
  // `logged` is the one log entry a press must produce; `press` selects which handler receives the
  // button.
  struct Case {
    const char* what;
    bool loaded;
    void (PlayerMenu::*press)(int);
    int button;
    const char* logged;   // "" for nothing
  };
  const Case cases[] = {
      {"right on the video, nothing loaded", false, &PlayerMenu::video_cover_press, kRightButton, "popup player"},
      {"left on the video", true, &PlayerMenu::video_cover_press, kLeftButton, ""},
      {"right on the cover, loaded", true, &PlayerMenu::pause_box_press, kRightButton, "popup player"},
      {"right on the cover, nothing loaded", false, &PlayerMenu::pause_box_press, kRightButton, ""},
      {"right on the picture, loaded", true, &PlayerMenu::pause_picture_press, kRightButton, "popup player"},
      {"right on the picture, nothing loaded", false, &PlayerMenu::pause_picture_press, kRightButton, ""},
      {"left on the picture", false, &PlayerMenu::pause_picture_press, kLeftButton, "transport_command play_pause"},
      {"middle on the video", true, &PlayerMenu::video_cover_press, kMiddleButton, ""},
  };
  for (const Case& c : cases) {
    // Any non-empty url counts as loaded; an empty one means nothing is loaded.
    player.url_ = c.loaded ? "http://media.test/a.mp4" : "";
    rec.log.clear();
    (menu.*c.press)(c.button);
    // The first entry is compared, or "" when the log is empty, and the next line bounds the log
    // to one entry. Right on the video pops up even with nothing loaded, while the cover and the
    // picture pop up only when loaded.
    EXPECT_EQ(rec.log.empty() ? "" : rec.log.front(), std::string(c.logged)) << c.what;
    EXPECT_LE(rec.log.size(), 1u) << c.what;
  }
}

TEST_F(PlayerMenuTest, TakesEveryItemTheMenuRoutesGiveIt) {
  std::vector<std::string> items = MenuRoutes::items_of(MenuOwner::Player);
  // Track items are listed per popup, so they are absent from the static routes and are added
  // here.
  items.insert(items.end(), {"subtitle_2", "audio_1"});   // tracks, listed at each popup
  for (const std::string& item : items) EXPECT_TRUE(menu.click(item)) << item;
}

}  // namespace
}  // namespace morvel
