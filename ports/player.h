#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvel {

// Why the last open of an item failed.
enum class OpenFailure {
  None,          // the last open succeeded, or none has failed yet
  Missing,       // a local path that names no file
  Empty,         // a local file without content
  NotMedia,      // something that holds no picture or sound the engine knows
  NotFound,      // the server has nothing under the address
  FolderAway,    // the library server's folder that holds it is away (unmounted, moved)
  Unreachable,   // the server could not be reached or refused the transfer
  Other,
};

// What the player is doing.
enum class PlayerState {
  Idle,           // nothing opened yet, or the last item could not be opened
  Stopped,
  Paused,
  Playing,
  Buffering,      // playing, waiting for data
  Ended,          // resting on the last picture
  Preparing,      // opening a file
  Reconnecting,   // the connection was lost; a play opens it again where it stopped
  Connecting,     // opening an address
  Stopping,       // a stop was asked for and the engine has not closed the item yet
};

// The state's name, for logs and test messages.
inline const char* state_name(PlayerState state) {
  switch (state) {
    case PlayerState::Idle: return "idle";
    case PlayerState::Stopped: return "stopped";
    case PlayerState::Paused: return "paused";
    case PlayerState::Playing: return "playing";
    case PlayerState::Buffering: return "buffering";
    case PlayerState::Ended: return "ended";
    case PlayerState::Preparing: return "preparing";
    case PlayerState::Reconnecting: return "reconnecting";
    case PlayerState::Connecting: return "connecting";
    case PlayerState::Stopping: return "stopping";
  }
  return "?";
}

enum class TrackKind { Audio, Subtitle };

// A sound or subtitle track of the open item, as the engine lists it.
struct MediaTrack {
  int id = 0;              // the engine's number, unique within its kind; never 0
  TrackKind kind = TrackKind::Audio;
  std::string language;    // as the file or the file name tells it ("zh", "eng"); "" when unknown
  std::string title;       // "" when the file names none
  bool external = false;   // a subtitle file of its own, not inside the video
  bool selected = false;   // the one playing or shown

  bool operator==(const MediaTrack&) const = default;
};

// How the picture fills the video area: stretched to it, fitted keeping the
// media's shape, or fitted to a forced shape.
enum class PictureMode { Stretch, Fit, Aspect4x3, Aspect5x4, Aspect16x9 };

// What the two speakers play: the sound as it is, one channel alone, or one
// channel on both.
enum class ChannelMode { Stereo, LeftOnly, RightOnly, LeftToBoth, RightToBoth };

// The embedded player control. Members keep the names and meanings the rest of
// the program relies on; state() tells what it does (PlayerState).
class Player {
public:
  virtual ~Player() = default;

  virtual std::string url() const = 0;           // "" while nothing is loaded
  virtual void set_url(const std::string& url) = 0;
  virtual bool mute() const = 0;
  virtual void set_mute(bool on) = 0;
  virtual void set_full_screen(bool on) = 0;
  virtual int volume() const = 0;                // the level it keeps, 0..100
  virtual void set_volume(int level) = 0;
  virtual int duration() const = 0;              // seconds, 0 while unknown
  virtual int speed() const = 0;                 // transfer speed, kbps; 0 while not known
  virtual int position() const = 0;              // seconds from the start
  // Exact: the picture at `seconds` (decoded from the keyframe before it).
  virtual void set_position(int seconds) = 0;
  // Fast: `seconds` forward (or back) from where playback is, landing on a
  // nearby keyframe, never before the start; position() reads the target
  // until the engine got there.
  virtual void seek_by(int seconds) = 0;
  // Opens `url` when nothing is open, another address is open or a stop is
  // still under way (a stop followed by a play plays); resumes a paused item;
  // starts over from the end. Opening takes a while: 7 preparing (a local
  // file) or 10 connecting (an address), then 3 playing, or 0 idle with
  // open_failure() telling why.
  virtual void play() = 0;
  virtual void pause() = 0;
  // Closes the item (11 stopping, then 1 stopped); the address stays.
  virtual void stop() = 0;
  // At the end of an item the player rests on its last picture: 6 ended, the
  // position at the end, until it plays again or stops. An item whose data
  // ends before its length (a cut download, a container longer than its
  // streams) rests ended where the data ends: a local file, and an address
  // whose server sent all it had (a transfer that broke off leaves it lost, 8).
  virtual PlayerState state() const = 0;
  virtual void set_picture(PictureMode mode) = 0;
  virtual int bitrate() const = 0;               // kbps; 0 while not known
  virtual void set_channel(ChannelMode mode) = 0;
  // Downloaded share, tenths of a percent: a local file is all there, an
  // address starts at 0 at every open and grows as its cache fills.
  virtual int progress() const = 0;
  virtual void prebuffer(const std::string& url) = 0;
  // The open item can be sought anywhere at once: a local file, or an address
  // whose server answers range requests. False with nothing open.
  virtual bool seekable() const = 0;
  // Why the last open failed (None once an open succeeds), and how many opens
  // failed so far, so that each failure is told once.
  virtual OpenFailure open_failure() const = 0;
  virtual int failed_opens() const = 0;
  // The sound and subtitle tracks of the open item (embedded ones and
  // subtitle files), once it has opened; empty otherwise. A local file's
  // subtitle files beside it (same base name, an optional language part,
  // .srt/.ass/.ssa/.vtt) are found by the player itself.
  virtual std::vector<MediaTrack> tracks() const = 0;
  // Plays or shows track `id` of that kind; 0 turns the kind off. An id the
  // item does not have changes nothing.
  virtual void select_track(TrackKind kind, int id) = 0;
  // A subtitle file (a path or an address) for the item play() opened last:
  // added at once when the item has opened, else as soon as it has; forgotten
  // when another item opens. The first added is shown unless a subtitle is
  // shown already.
  virtual void add_subtitle(const std::string& url) = 0;
  // Called after state() changed, when the engine reports it (not on calls
  // made to the player), so the window can follow at once.
  virtual void on_state_change(std::function<void()> handler) = 0;

  // For the desktop's remote controls: the position finer than whole
  // seconds, a seek to such a position (as set_position does), and the
  // playback speed (1 normal; it stays from item to item).
  virtual std::int64_t position_us() const = 0;   // 0 while nothing is open
  virtual void set_position_us(std::int64_t position_us) = 0;
  virtual double rate() const = 0;
  virtual void set_rate(double rate) = 0;
};

}  // namespace morvel
