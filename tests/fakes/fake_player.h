#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "media/playback_tracker.h"
#include "ports/player.h"
#include "tests/fakes/player_state_names.h"

namespace morvel::testing {

// A scriptable player: tests set what it reports and read what was asked.
//
// It also behaves like the real adapter where the program relies on it (the
// player contract suite checks both), and its state comes from the adapter's
// own PlaybackTracker, fed the events the engine would send: opening takes a
// while (preparing or connecting until the next run()), an address's cache
// starts empty at every open and fills while it plays, a stop is under way
// (stopping) until the next run() and a play meanwhile opens the item anew,
// the end rests on the last picture (ended, the position at the end) and a
// play there starts over, a failed open falls back to idle and says why, an
// address whose connection is lost (lose_connection()) rests reconnecting
// where it stopped and a play opens it again from there (reconnecting again
// while it cannot be reached), and a cut file (Media::data_end) rests ended
// where its data ends. Media are known by address (media()); any other
// address fails to open as missing (a path) or unreachable. Tracks are listed
// once the item has opened; a subtitle added before waits for it.
class FakePlayer : public Player {
public:
  struct Media {
    int duration = 6;
    bool seekable = true;
    OpenFailure failure = OpenFailure::None;   // anything else: the open fails so
    int bitrate = 1000;
    // Seconds of data the file holds when fewer than its length (a cut
    // download): playback ends there; 0 for all of it.
    int data_end = 0;
    std::vector<MediaTrack> tracks;   // what the item holds, subtitle files beside it included
  };

  std::string url() const override { return url_; }
  void set_url(const std::string& url) override { url_ = url; calls.push_back("url=" + url); }
  bool mute() const override { return mute_; }
  void set_mute(bool on) override { mute_ = on; calls.push_back(on ? "mute=-1" : "mute=0"); }
  void set_full_screen(bool on) override {
    full_screen = on;
    calls.push_back(on ? "full_screen=-1" : "full_screen=0");
  }
  int volume() const override { return volume_; }
  void set_volume(int level) override {
    volume_ = clamp_volume ? (level < 0 ? 0 : (level > 100 ? 100 : level)) : level;
    calls.push_back("volume=" + std::to_string(level));
  }
  int duration() const override { return duration_; }
  int speed() const override { return speed_; }
  int position() const override { return position_; }
  void set_position(int seconds) override {
    position_ = seconds;
    fraction_us_ = 0;
    calls.push_back("position=" + std::to_string(seconds));
    if (seconds < duration_) leave_end();
  }
  void seek_by(int seconds) override {
    position_ = std::max(position_ + seconds, 0);
    fraction_us_ = 0;
    calls.push_back("seek_by=" + std::to_string(seconds));
    if (position_ < duration_) leave_end();
  }
  void play() override;
  void pause() override {
    calls.push_back("pause");
    if (state() == PlayerState::Playing || state() == PlayerState::Buffering) {
      tracker_.set_paused(true);
    }
  }
  void stop() override;
  PlayerState state() const override { return tracker_.state(); }
  void set_picture(PictureMode mode) override {
    calls.push_back("set_picture=" + std::to_string(static_cast<int>(mode)));
  }
  int bitrate() const override { return bitrate_; }
  void set_channel(ChannelMode mode) override {
    calls.push_back("set_channel=" + std::to_string(static_cast<int>(mode)));
  }
  int progress() const override { return progress_; }
  void prebuffer(const std::string& url) override { calls.push_back("prebuffer=" + url); }
  bool seekable() const override { return seekable_; }
  OpenFailure open_failure() const override { return failure_; }
  int failed_opens() const override { return failed_opens_; }
  std::vector<MediaTrack> tracks() const override;
  void select_track(TrackKind kind, int id) override;
  void add_subtitle(const std::string& url) override;
  void on_state_change(std::function<void()> handler) override {
    state_change_ = std::move(handler);
  }
  std::int64_t position_us() const override {
    return std::int64_t{position_} * 1000000 + fraction_us_;
  }
  void set_position_us(std::int64_t us) override {
    if (us < 0) us = 0;
    position_ = static_cast<int>(us / 1000000);
    fraction_us_ = static_cast<int>(us % 1000000);
    calls.push_back("position_us=" + std::to_string(us));
    if (position_ < duration_) leave_end();
  }
  double rate() const override { return rate_; }
  void set_rate(double rate) override {
    rate_ = rate;
    calls.push_back("rate=" + std::to_string(rate));
  }
  // The open item (url_) is brought into a state by the events that lead
  // there, as a test's script of the engine (it reports nothing).
  void enter(PlayerState state);
  // The same, reported as the engine reports a change.
  void report_state(PlayerState state) {
    enter(state);
    if (state_change_) state_change_();
  }

  // The connection of the playing address breaks (its server went away).
  void lose_connection();

  // Media the player can open, by address.
  std::map<std::string, Media> media;
  // Lets `seconds` of engine time pass: an open or a stop completes, a
  // playing item moves on (and its cache fills), the end is reached.
  void run(int seconds = 0);

  // What the player reports.
  std::string url_;
  bool mute_ = false;
  int volume_ = 50;
  int duration_ = 0;
  int speed_ = 0;
  int position_ = 0;
  int bitrate_ = 0;
  int progress_ = 0;
  bool seekable_ = false;
  OpenFailure failure_ = OpenFailure::None;
  int failed_opens_ = 0;
  bool full_screen = false;
  bool clamp_volume = true;
  // The part of a second past position_ a fine seek left; any other move of
  // the position clears it.
  int fraction_us_ = 0;
  double rate_ = 1.0;

  std::vector<std::string> calls;

private:
  std::function<void()> state_change_;
  bool network() const { return opened_url_.find("://") != std::string::npos; }
  // A seek off the last picture: still paused, as the engine leaves it.
  void leave_end();
  void open_url();
  void advance(int seconds);
  void finish_open();
  void add_subtitle_track(const std::string& url);

  PlaybackTracker tracker_;
  std::int64_t entry_ = 0;  // the engine's number of the last item opened
  std::string opened_url_;
  bool url_open_ = false;   // opened_url_ is what the engine holds
  int cache_end_ = 0;       // seconds of an address held from the start
  int data_end_ = 0;        // where the open item's data ends; 0: at its length
  bool lost_ = false;       // the connection was lost: position_ and duration_ kept
  std::vector<MediaTrack> tracks_;
  std::vector<std::string> pending_subtitles_;   // added before the item opened
};

}  // namespace morvel::testing
