/*
 * Turns the player and playback state into the figures the desktop's remote controls read, and
 * carries their commands back into the program. status reads the player on every call and keeps
 * one piece of state, the last URL and a counter, which gives each change of item a fresh track
 * id. set_position reads status itself before seeking. Most commands go through the transport,
 * menu and volume parts; the seeks set the player's position directly and then refresh the display
 * and monitor.
 */
#include "parts/app/media_remote.h"

#include <algorithm>
#include <cmath>

#include "common/paths.h"
#include "parts/panes/links.h"
#include "ports/player.h"
#include "ports/timer.h"
#include "parts/playback/play_run.h"
#include "contracts/playback_state.h"

namespace morvel {

namespace {

// Microseconds per second; the player's whole-second durations are multiplied by it.
constexpr std::int64_t kMicroseconds = 1000000;

RemoteStatus::Playing playing_of(const Player& player) {
  // With no URL loaded the answer is Stopped, whatever state the player reports.
  if (player.url().empty()) return RemoteStatus::Playing::Stopped;
  switch (player.state()) {
    // A lost connection rests where it stopped, as the window shows it, until
    // the item plays again.
    case PlayerState::Paused: case PlayerState::Reconnecting: return RemoteStatus::Playing::Paused;
    // Buffering, opening and connecting are on the way to pictures.
    case PlayerState::Playing: case PlayerState::Buffering: case PlayerState::Preparing:
    case PlayerState::Connecting:
      return RemoteStatus::Playing::Playing;
    default:  // idle, stopped, ended, stopping
      return RemoteStatus::Playing::Stopped;
  }
}

}  // namespace

const char* playing_name(RemoteStatus::Playing playing) {
  switch (playing) {
    case RemoteStatus::Playing::Playing: return "Playing";
    case RemoteStatus::Playing::Paused: return "Paused";
    // Stopped breaks to the shared return, so any value outside the three also reads "Stopped".
    case RemoteStatus::Playing::Stopped: break;
  }
  return "Stopped";
}

bool position_jumped(const RemoteStatus& before, const RemoteStatus& after,
                     std::int64_t elapsed_us) {
  // A stop or a change of track shows in other fields, so it never counts as a jump.
  if (after.playing == RemoteStatus::Playing::Stopped || before.track_id != after.track_id) {
    return false;
  }
  const bool was_playing = before.playing == RemoteStatus::Playing::Playing;
  // Example: before at 10 s, rate 1.0, playing, 1 s elapsed gives 11 s expected. At 14 s the
  // reading is 3 s off, a jump; at 13 s it is exactly 2 s off, not one. A paused reading expects
  // no movement.
  const auto played = static_cast<std::int64_t>(static_cast<double>(elapsed_us) * before.rate);
  const std::int64_t expected = before.position_us + (was_playing ? played : 0);
  const std::int64_t off = after.position_us - expected;
  return off > 2 * kMicroseconds || off < -2 * kMicroseconds;
}

MediaRemote::MediaRemote(const Deps& deps) : deps_(deps) {}

bool MediaRemote::in_player() const { return deps_.playback.view_mode == kPlayerView; }

RemoteStatus MediaRemote::status(bool has_video) {
  const Player& player = deps_.player;
  RemoteStatus s;
  s.playing = in_player() ? playing_of(player) : RemoteStatus::Playing::Stopped;
  const std::string url = player.url();
  // Every URL change counts up, including a change to "": "a" gives track 1, unloading gives 2,
  // "a" again gives 3, so a replayed item reads as a new one.
  if (url != track_url_) {
    track_url_ = url;
    ++track_number_;
  }
  const bool loaded = !url.empty();
  s.track_id = loaded ? "/org/morvel/track/" + std::to_string(track_number_) : kNoTrack;
  s.url = file_uri_of_path(url);
  s.title = deps_.playback.now_playing.name();
  // Negative durations clamp to 0; a duration of 90 becomes 90000000.
  s.length_us = std::int64_t{std::max(0, player.duration())} * kMicroseconds;
  s.position_us = std::max<std::int64_t>(0, player.position_us());
  s.rate = player.rate();
  // A player volume of 75 reads 0.75; values outside 0..100 are clamped first.
  s.volume = std::clamp(player.volume(), 0, 100) / 100.0;
  s.can_play = in_player() && loaded;
  // Applets grey their play / pause button out unless both hold.
  s.can_pause = s.can_play;
  // Seeking needs a loaded item that is not stopped and has a known length; set_position relies on
  // this.
  s.can_seek = s.playing != RemoteStatus::Playing::Stopped && s.length_us > 0;
  // Within a run of local items, its neighbours; otherwise the episode keys:
  // a jump needs a series episode, and back from the first one there is
  // nothing; forward is open until the server said "no more".
  const std::optional<EpisodeKey> key = parse_episode_key(deps_.playback.ep_key);
  s.can_go_previous = run_neighbour(deps_.playback, -1) || (key && key->episode > 0);
  s.can_go_next = run_neighbour(deps_.playback, 1) ||
                  (key && deps_.playback.next_lookup != NextLookup::None);
  s.keeps_screen_awake = has_video && s.playing == RemoteStatus::Playing::Playing;
  return s;
}

void MediaRemote::play_pause() { deps_.transport.transport_command(kPlayPause); }

// The only play command toggles, so play sends it only while the state says not playing, and pause
// only while it says playing.
void MediaRemote::play() {
  if (!deps_.playback.playing) deps_.transport.transport_command(kPlayPause);
}

void MediaRemote::pause() {
  if (deps_.playback.playing) deps_.transport.transport_command(kPlayPause);
}

void MediaRemote::stop() { deps_.transport.transport_command(kStop); }

void MediaRemote::next() { deps_.transport.transport_command(kNextEpisode); }

void MediaRemote::previous() { deps_.transport.transport_command(kPreviousEpisode); }

void MediaRemote::seek(std::int64_t offset_us) {
  // Zero offsets, other views and a position not yet past 0 are ignored.
  if (!in_player() || offset_us == 0 || deps_.player.position_us() <= 0) return;
  seek_to(deps_.player.position_us() + offset_us);
}

void MediaRemote::set_position(const std::string& track_id, std::int64_t position_us) {
  // Takes a fresh status, so the id and length checked are the current ones; reading it also
  // advances the track counter on a URL change.
  const RemoteStatus now = status(false);
  if (track_id != now.track_id || !now.can_seek) return;
  if (position_us < 0 || position_us > now.length_us) return;
  seek_to(position_us);
}

void MediaRemote::seek_to(std::int64_t position_us) {
  Player& player = deps_.player;
  const std::int64_t length_us = std::int64_t{std::max(0, player.duration())} * kMicroseconds;
  // A seek past the end lands 2 s before it: a 60 s item asked for 70 s goes to 58 s. For an item
  // shorter than 2 s, the max below takes it to 0.
  if (length_us > 0 && position_us > length_us) position_us = length_us - 2 * kMicroseconds;
  player.set_position_us(std::max<std::int64_t>(0, position_us));
  // The seek bar and clock show the new place, and the monitor timer runs again to follow it.
  deps_.keys.show_player_position();
  deps_.monitor_timer.set_enabled(true);
}

void MediaRemote::set_full_screen(bool on) {
  if (on) {
    deps_.transport.transport_command(kFullScreen);
  } else {
    deps_.player.set_full_screen(false);
  }
}

void MediaRemote::set_rate(double rate) {
  // NaN is dropped; zero or a negative speed pauses instead of reaching the menu.
  if (std::isnan(rate)) return;
  if (rate <= 0) {
    pause();
    return;
  }
  deps_.menu.set_rate(rate);
}

void MediaRemote::set_volume(double volume) {
  if (std::isnan(volume)) return;
  // Example: 0.456 rounds to 46; with the player at 40, a step of +6 goes through the volume
  // input, as a key step would.
  const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
  const int delta = level - deps_.player.volume();
  if (delta != 0) deps_.volume.step(delta);
}

void MediaRemote::open_uri(const std::string& uri) { deps_.hand_off.receive(path_of_file_uri(uri)); }

void MediaRemote::raise() { deps_.window.present_window(); }

void MediaRemote::quit() { deps_.quit.quit(); }

bool MediaRemote::media_key(Key key) {
  switch (key) {
    // The play key toggles, as the desktop's PlayPause does; the pause key only pauses.
    case Key::MediaPlay: play_pause(); return true;
    case Key::MediaPause: pause(); return true;
    case Key::MediaStop: stop(); return true;
    case Key::MediaNext: next(); return true;
    case Key::MediaPrevious: previous(); return true;
    default: return false;
  }
}

}  // namespace morvel
