#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adapters/linux/main_loop_relay.h"
#include "adapters/linux/prefetch_cache.h"
#include "adapters/linux/prefetch_streams.h"
#include "ports/player.h"
#include "media/playback_tracker.h"
#include "media/transfer_figures.h"

namespace Gtk {
class Widget;
}
struct mpv_handle;
struct mpv_event;
struct mpv_event_property;

namespace morvel {

struct MpvApi;
class MpvVideoArea;

// The player control on libmpv. Construct it on the GTK main thread after GTK
// is up and LC_NUMERIC is "C" (libmpv refuses to start otherwise); without
// libmpv it stays idle and does nothing. Everything runs on the main thread:
// the engine's wake-ups and picture updates are handed to the main loop.
//
// The window places widget() in its layout and decides full screen: it
// installs the handler that set_full_screen calls. The player may go before
// or after the window that holds its widget.
class MpvPlayer : public Player {
public:
  struct Options {
    std::string prefetch_folder = PrefetchCache::default_folder();
    std::int64_t prefetch_limit = 32 * 1024 * 1024;   // bytes fetched ahead at most
  };

  MpvPlayer();
  explicit MpvPlayer(Options options);
  ~MpvPlayer() override;
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  // The video area; a placeholder when the engine could not start.
  Gtk::Widget& widget();
  void on_full_screen(std::function<void(bool)> handler) { full_screen_ = std::move(handler); }
  // Whether the picture was last asked to fill the screen (every way in and
  // out of full screen goes through set_full_screen).
  bool full_screen() const { return full_screen_on_; }
  // Kept only: the engine shows no advertising.
  // True while the open item shows a picture (false for sound alone).
  bool has_video() const { return tracker_.active() && has_video_; }
  // Pictures drawn so far.
  long frames_drawn() const;
  // Called after each new picture is on screen.
  void on_frame_drawn(std::function<void()> handler);

  std::string url() const override { return url_; }
  void set_url(const std::string& url) override { url_ = url; }
  bool mute() const override { return mute_; }
  void set_mute(bool on) override;
  void set_full_screen(bool on) override;
  int volume() const override { return volume_; }
  void set_volume(int level) override;
  int duration() const override;
  int speed() const override;
  int position() const override;
  void set_position(int seconds) override;
  void seek_by(int seconds) override;
  void play() override;
  void pause() override;
  void stop() override;
  PlayerState state() const override { return tracker_.state(); }
  std::int64_t position_us() const override;
  void set_position_us(std::int64_t position_us) override;
  double rate() const override { return rate_; }
  void set_rate(double rate) override;
  void set_picture(PictureMode mode) override;
  int bitrate() const override;
  void set_channel(ChannelMode mode) override;
  int progress() const override;
  void prebuffer(const std::string& url) override { prefetch_.start(url); }
  bool seekable() const override { return tracker_.active() && seekable_; }
  OpenFailure open_failure() const override { return failure_; }
  int failed_opens() const override { return failed_opens_; }
  std::vector<MediaTrack> tracks() const override;
  void select_track(TrackKind kind, int id) override;
  void add_subtitle(const std::string& url) override;
  void on_state_change(std::function<void()> handler) override {
    state_change_ = std::move(handler);
  }

private:
  bool start_engine();
  void open_current();
  void load();
  void drain_events();
  void on_event(const mpv_event& event);
  void on_property(std::uint64_t id, const mpv_event_property& property);
  void open_failed(int engine_error);
  void file_loaded();
  void read_item_facts();
  void on_fact(const mpv_event& event);
  void playback_restarted();
  void first_picture_shown();
  void add_subtitle_file(const std::string& url);
  // What the window sends the engine is sent asynchronously: a synchronous
  // call waited for the engine's thread, which may itself wait for a picture
  // to be drawn on the window's thread. Replies count down async_waiting_.
  void set_flag(const char* name, bool on);
  void set_text(const char* name, const std::string& value);
  void command(std::initializer_list<const char*> args, std::uint64_t reply = 0);
  // The engine may run a synchronous call ahead of asynchronous ones sent
  // before it: a call whose order matters (opening a file, reading the
  // tracks) first waits for the replies of those sent so far.
  void settle();
  void on_reply(const mpv_event& event);

  const MpvApi* api_;
  mpv_handle* mpv_ = nullptr;
  MainLoopRelay wakeup_relay_;
  PrefetchCache prefetch_;
  PrefetchStreams streams_;
  std::unique_ptr<MpvVideoArea> video_;
  std::unique_ptr<Gtk::Widget> placeholder_;
  std::function<void(bool)> full_screen_;
  bool full_screen_on_ = false;
  std::function<void()> state_change_;
  PlayerState reported_state_ = PlayerState::Idle;

  std::string url_;
  std::string opened_url_;
  int async_waiting_ = 0;     // asynchronous requests not answered yet
  bool settling_ = false;
  std::uint64_t opens_ = 0;   // items opened so far: tells replies about an older one
  int facts_waiting_ = 0;     // replies still to come about the open item's file
  bool restart_held_ = false; // playback began before they came: reported once they have
  bool open_waiting_ = false;
  bool mute_ = false;
  int volume_ = 100;
  double rate_ = 1.0;   // the engine's "speed", kept from item to item
  PlaybackTracker tracker_;
  OpenFailure failure_ = OpenFailure::None;
  int failed_opens_ = 0;
  std::string open_log_;   // the engine's complaints while the item opens
  std::optional<int> failed_open_error_;  // an open failed in this wake-up
  // A network item whose connection was lost: where it stopped and its
  // length, kept until it plays again, is stopped or replaced.
  struct Lost {
    double position = 0;
    double duration = 0;
  };
  std::optional<Lost> lost_;
  bool closing_lost_ = false;  // the engine is closing an item found lost
  // The engine's reader said that a transfer of the open item broke off: an
  // early end of file is then a lost connection, not the end of the data.
  bool read_broke_ = false;
  bool file_loaded_ = false;   // the open item's file is loaded: its tracks are known
  std::vector<std::string> pending_subtitles_;   // added while the item still opened

  // What the engine last reported about the open item.
  double time_pos_ = 0;
  double duration_ = 0;
  std::int64_t cache_speed_ = 0;
  std::int64_t cache_speed_told_ = 0;  // monotonic µs of the last rate told
  CacheFacts cache_;
  double video_bitrate_ = 0;
  double audio_bitrate_ = 0;
  bool has_video_ = false;
  bool seekable_ = false;
  std::int64_t file_size_ = 0;
};

}  // namespace morvel
