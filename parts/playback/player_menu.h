#pragma once
#include <string>

#include "parts/playback/episodes.h"
#include "contracts/commands.h"

namespace morvel {

class MenuModel;
class Player;
class TrackCarry;
struct ShellState;

inline constexpr double kMinimumRate = 0.5;
inline constexpr double kMaximumRate = 2.0;

// The player's context menu "player": transport items, picture and channel
// groups, the open item's subtitle and sound tracks ("subtitle_ID",
// "audio_ID", "subtitle_off", "audio_off"; listed afresh at every popup),
// what to do after playback, compact mode; and the presses that pop it up. Buttons as in mouse_buttons.h.
class PlayerMenu {
public:
  struct Deps {
    Player& player;
    MenuModel& menus;
    const ShellState& shell_state;   // compact mode, entered or left
    Episodes& episodes;   // the choices of what follows playback
    TrackCarry& tracks;   // the sound and subtitle choices
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit PlayerMenu(const Deps& deps);

  // A click on the item of that name; false for a name the menu does not act on
  // (submenu heads, separators, unknown names).
  bool click(const std::string& item);

  void video_cover_press(int button);   // right: the menu, always
  void pause_picture_press(int button);     // left: play / pause; right: the menu while loaded
  void pause_box_press(int button);   // right: the menu while loaded

  // The playback speed, from the menu's speed items or the desktop: held to
  // kMinimumRate..kMaximumRate; the item of that speed is checked (none for
  // a speed between them).
  void set_rate(double rate);

private:
  void popup();
  void popup_when_loaded();
  void list_tracks();
  bool choose_track(const std::string& item);
  void toggle_compact();

  Deps deps_;
};

}  // namespace morvel
