/*
 * Serves the player's context menu. click dispatches an item name through fixed tables: transport
 * items run their button's command, picture and channel items set the player and check only
 * themselves, speed items set the rate, the after-playback choices go to the episode commands, and
 * other names are tried as track items, whose names carry the track id that list_tracks builds
 * before every popup.
 */
#include "parts/playback/player_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "parts/playback/mouse_buttons.h"
#include "parts/playback/track_carry.h"
#include "parts/playback/track_choice.h"
#include "common/text.h"
#include "ports/player.h"
#include "parts/shell/menu_model.h"
#include "parts/shell/shell_state.h"
#include "contracts/window_ids.h"

namespace morvel {

namespace {

constexpr const char* kMenu = "player";

// A menu item and the mode it passes to the player.
template <class Mode>
struct ModeItem {
  const char* name;
  Mode mode;
};
// Picture and channel modes in menu order.
constexpr std::array<ModeItem<PictureMode>, 5> kPictureItems{{{"stretch", PictureMode::Stretch},
                                                              {"fit", PictureMode::Fit},
                                                              {"aspect_4_3", PictureMode::Aspect4x3},
                                                              {"aspect_5_4", PictureMode::Aspect5x4},
                                                              {"aspect_16_9", PictureMode::Aspect16x9}}};
constexpr std::array<ModeItem<ChannelMode>, 5> kChannelItems{{{"stereo", ChannelMode::Stereo},
                                                              {"left_channel", ChannelMode::LeftOnly},
                                                              {"right_channel", ChannelMode::RightOnly},
                                                              {"left_to_both", ChannelMode::LeftToBoth},
                                                              {"right_to_both", ChannelMode::RightToBoth}}};
struct TransportItem {
  const char* name;
  TransportButton button;   // the button whose command the item runs
};
constexpr std::array<TransportItem, 4> kTransportItems{
    {{"play_pause", kPlayPause}, {"stop", kStop}, {"mute", kMute}, {"full_screen", kFullScreen}}};

// The speed of a speed item ("speed_150": 1.5); none for another item.
std::optional<double> speed_of(const std::string& item) {
  // Matches the name against the item name built for each known speed, so only speeds in
  // kPlaybackSpeeds are recognised.
  for (const double rate : kPlaybackSpeeds) {
    if (item == speed_item(rate)) return rate;
  }
  return std::nullopt;
}

// Item must be named at the call, since no parameter carries it.
template <class Item>
const Item* find(const auto& items, const std::string& name) {
  for (const Item& it : items) {
    if (name == it.name) return &it;
  }
  return nullptr;
}

}  // namespace

PlayerMenu::PlayerMenu(const Deps& deps) : deps_(deps) {}

// The first matching table wins; false means the name fits no table and no track menu.
bool PlayerMenu::click(const std::string& item) {
  if (const TransportItem* it = find<TransportItem>(kTransportItems, item)) {
    deps_.transport.transport_command(it->button);
  } else if (const auto* picture = find<ModeItem<PictureMode>>(kPictureItems, item)) {
    deps_.player.set_picture(picture->mode);
    deps_.menus.check_only(item);
  } else if (const std::optional<double> speed = speed_of(item)) {
    set_rate(*speed);
  } else if (const auto* channel = find<ModeItem<ChannelMode>>(kChannelItems, item)) {
    deps_.player.set_channel(channel->mode);
    deps_.menus.check_only(item);
  } else if (item == "power_off") {
    deps_.episodes.choose_power_off();
  } else if (item == "do_nothing") {
    deps_.episodes.choose_do_nothing();
  } else if (item == "compact") {
    toggle_compact();
  } else if (!choose_track(item)) {
    return false;
  }
  return true;
}

void PlayerMenu::set_rate(double rate) {
  // A NaN rate would pass through clamp unchanged, so it is dropped before it reaches the player.
  if (std::isnan(rate)) return;
  rate = std::clamp(rate, kMinimumRate, kMaximumRate);
  deps_.player.set_rate(rate);
  // A speed item is checked only when the clamped rate equals its speed exactly, so any rate not
  // in the list leaves every speed item unchecked.
  for (const double speed : kPlaybackSpeeds) deps_.menus.item(speed_item(speed)).checked = speed == rate;
}

void PlayerMenu::toggle_compact() {
  // Outside compact mode the compact window button is pressed; in any other compact mode the
  // window leaves it.
  if (deps_.shell_state.compact == CompactMode::Off) {
    deps_.window.press_window_button(kCompactButton);
  } else {
    deps_.window.leave_compact();
  }
}

namespace {

struct TrackMenu {
  TrackKind kind;
  const char* menu;
  const char* prefix;   // of its items' names
};
constexpr std::array<TrackMenu, 2> kTrackMenus{
    {{TrackKind::Subtitle, "subtitles", "subtitle_"}, {TrackKind::Audio, "audio_tracks", "audio_"}}};

}  // namespace

void PlayerMenu::list_tracks() {
  const std::vector<MediaTrack> tracks = deps_.player.tracks();
  for (const TrackMenu& m : kTrackMenus) {
    MenuItem& menu = deps_.menus.item(m.menu);
    const std::string prefix = m.prefix;
    // Each submenu is rebuilt from scratch with its off item first, checked until a selected track
    // of that kind is listed.
    menu.items = {MenuItem{prefix + "off", "关闭", true, true, {}, false, MenuOwner::Player}};
    int place = 0;
    for (const MediaTrack& t : tracks) {
      if (t.kind != m.kind) continue;
      // place numbers this kind's tracks from 1 for the caption, apart from the id in the name:
      // "audio_7" may be captioned as place 1.
      menu.items.push_back(MenuItem{prefix + std::to_string(t.id), track_caption(t, ++place),
                                    t.selected, true, {}, false, MenuOwner::Player});
      if (t.selected) menu.items.front().checked = false;
    }
  }
}

bool PlayerMenu::choose_track(const std::string& item) {
  for (const TrackMenu& m : kTrackMenus) {
    const std::string prefix = m.prefix;
    if (item.rfind(prefix, 0) != 0) continue;
    const std::string rest = item.substr(prefix.size());
    // "off" gives id 0; once a prefix matches, an unparsable or negative id returns false without
    // trying the other menu.
    const std::optional<int> id = rest == "off" ? std::optional<int>(0) : parse_int(rest);
    if (!id || *id < 0) return false;
    deps_.tracks.choose(m.kind, *id);
    return true;
  }
  return false;
}

void PlayerMenu::popup() {
  list_tracks();
  deps_.window.popup_menu(kMenu);
}

void PlayerMenu::popup_when_loaded() {
  if (!deps_.player.url().empty()) popup();
}

void PlayerMenu::video_cover_press(int button) {
  if (button == kRightButton) popup();
}

void PlayerMenu::pause_picture_press(int button) {
  // The left button runs the play/pause command, the right button opens the menu only when an item
  // is loaded, and other buttons do nothing.
  if (button == kLeftButton) deps_.transport.transport_command(kPlayPause);
  else if (button == kRightButton) popup_when_loaded();
}

void PlayerMenu::pause_box_press(int button) {
  if (button == kRightButton) popup_when_loaded();
}

}  // namespace morvel
