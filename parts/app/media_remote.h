#pragma once
#include <cstdint>
#include <string>

#include "parts/app/hand_off.h"
#include "parts/playback/key_input.h"
#include "parts/playback/player_menu.h"
#include "parts/playback/volume_input.h"
#include "contracts/commands.h"

namespace morvel {

class Player;
class Timer;
struct PlaybackState;

// What the desktop (media keys, sound applets, playerctl) sees of the player.
struct RemoteStatus {
  enum class Playing { Stopped, Paused, Playing };
  Playing playing = Playing::Stopped;
  std::string track_id;          // an object path naming the item
  std::string title;             // the now-playing text
  std::string url;               // a local file as a file:// address
  std::int64_t length_us = 0;    // 0 while unknown
  std::int64_t position_us = 0;
  double volume = 0;             // 0..1
  double rate = 1;               // the playback speed
  bool can_play = false;
  bool can_pause = false;
  bool can_seek = false;
  bool can_go_next = false;
  bool can_go_previous = false;
  // A picture is moving on the player: the screen should stay awake.
  bool keeps_screen_awake = false;

  bool operator==(const RemoteStatus&) const = default;
};

inline constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

const char* playing_name(RemoteStatus::Playing playing);  // "Playing", "Paused", "Stopped"

// Whether the position moved other than by playing between two readings taken
// `elapsed_us` apart (a seek, from here or from the window): the desktop is
// told so that its position display jumps too. Playing moves at the rate;
// moves within 2 s of the expected place count as playing (the engine
// reports its position a few times a second, not at every frame).
bool position_jumped(const RemoteStatus& before, const RemoteStatus& after,
                     std::int64_t elapsed_us);

// The player as the desktop's remote controls see it, and their commands, each
// run through the program's own: the transport commands, the episode keys,
// the keys' seek and volume steps, the hand-off and the quit sequence.
class MediaRemote {
public:
  struct Deps {
    Player& player;
    const PlaybackState& playback;
    HandOff& hand_off;
    KeyInput& keys;             // the bar and the clock after a seek
    VolumeInput& volume;
    PlayerMenu& menu;           // the speed
    Timer& monitor_timer;       // runs again after a seek
    TransportCommands& transport;
    QuitCommand& quit;
    WindowCommands& window;     // raised
  };
  explicit MediaRemote(const Deps& deps);

  // The current figures; `has_video` tells whether the item shows a picture
  // (false for sound alone). A new item gets a new track id.
  RemoteStatus status(bool has_video);

  void play_pause();
  void play();
  void pause();
  void stop();
  void next();
  void previous();
  // Relative and absolute seeks in microseconds, to the microsecond; an
  // absolute one for another track than the current is ignored, as the
  // desktop's protocol asks. As the arrow keys: not before the start, and
  // past the end to 2 s before it.
  void seek(std::int64_t offset_us);
  void set_position(const std::string& track_id, std::int64_t position_us);
  void set_volume(double volume);
  // The playback speed, as the player menu's speed items set it; 0 pauses,
  // as the desktop's protocol asks.
  void set_rate(double rate);
  // Full screen on: the full-screen button (which acts while a video plays);
  // off: back to the window, as Escape does.
  void set_full_screen(bool on);
  // An address or a file (file:// addresses become paths), opened as a second
  // start's command line is.
  void open_uri(const std::string& uri);
  void raise();
  void quit();
  // A media key of the keyboard (Key::MediaPlay ...): the command the
  // desktop's bridge would send for it. False for any other key.
  bool media_key(Key key);

private:
  bool in_player() const;
  void seek_to(std::int64_t position_us);

  Deps deps_;
  std::string track_url_;
  int track_number_ = 0;
};

}  // namespace morvel
