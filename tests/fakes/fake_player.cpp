#include "tests/fakes/fake_player.h"

#include <algorithm>

#include "media/subtitle_files.h"

namespace morvel::testing {

bool FakePlayer::active() const {
  switch (state_) {
    case kPaused: case kPlaying: case kBuffering: case kEnded:
    case kPreparing: case kConnecting: case kStopping:
      return true;
    default:
      return false;
  }
}

void FakePlayer::play() {
  calls.push_back("play");
  if (url_.empty()) return;
  if (url_open_ && opened_url_ != url_) lost_ = false;
  if (!active() || state_ == kStopping || (url_open_ && opened_url_ != url_)) {
    open_url();
    return;
  }
  if (state_ == kPreparing || state_ == kConnecting) return;   // opening already
  if (state_ == kEnded) position_ = fraction_us_ = 0;           // start over
  state_ = kPlaying;
}

void FakePlayer::stop() {
  calls.push_back("stop");
  if (lost_ && !active()) state_ = kStopped;
  lost_ = false;
  if (active()) state_ = kStopping;
}

void FakePlayer::lose_connection() {
  if (!network() || (state_ != kPlaying && state_ != kPaused && state_ != kBuffering)) return;
  lost_ = true;
  report_state(kReconnecting);
}

bool FakePlayer::opened() const {
  return active() && state_ != kPreparing && state_ != kConnecting;
}

std::vector<MediaTrack> FakePlayer::tracks() const {
  return opened() ? tracks_ : std::vector<MediaTrack>{};
}

void FakePlayer::select_track(TrackKind kind, int id) {
  calls.push_back(std::string("select_track=") + (kind == TrackKind::Audio ? "audio:" : "sub:") +
                  std::to_string(id));
  if (!opened()) return;
  const auto has = [&](const MediaTrack& t) { return t.kind == kind && t.id == id; };
  if (id != 0 && std::none_of(tracks_.begin(), tracks_.end(), has)) return;
  for (MediaTrack& t : tracks_) {
    if (t.kind == kind) t.selected = t.id == id;
  }
}

void FakePlayer::add_subtitle(const std::string& url) {
  calls.push_back("add_subtitle=" + url);
  if (!active() || state_ == kStopping) return;
  if (opened()) {
    add_subtitle_track(url);
  } else {
    pending_subtitles_.push_back(url);
  }
}

void FakePlayer::add_subtitle_track(const std::string& url) {
  int id = 1;
  bool shown = false;
  for (const MediaTrack& t : tracks_) {
    if (t.kind != TrackKind::Subtitle) continue;
    id = std::max(id, t.id + 1);
    shown = shown || t.selected;
  }
  const std::string name = url.substr(url.rfind('/') + 1);
  tracks_.push_back(MediaTrack{id, TrackKind::Subtitle, subtitle_language(name), name, true, !shown});
}

void FakePlayer::open_url() {
  opened_url_ = url_;
  tracks_.clear();
  pending_subtitles_.clear();
  url_open_ = true;
  state_ = network() ? kConnecting : kPreparing;
  if (!lost_) position_ = duration_ = fraction_us_ = 0;  // a lost item stands where it stopped
  progress_ = speed_ = bitrate_ = cache_end_ = 0;
  seekable_ = false;
  failure_ = OpenFailure::None;
}

void FakePlayer::finish_open() {
  const auto found = media.find(opened_url_);
  const OpenFailure failure = found != media.end()
                                  ? found->second.failure
                                  : (network() ? OpenFailure::Unreachable : OpenFailure::Missing);
  if (failure != OpenFailure::None && lost_) {
    state_ = kReconnecting;   // still lost
    return;
  }
  if (failure != OpenFailure::None) {
    failure_ = failure;
    ++failed_opens_;
    state_ = kIdle;
    return;
  }
  const Media& m = found->second;
  state_ = kPlaying;
  duration_ = m.duration;
  data_end_ = m.data_end;
  seekable_ = m.seekable;
  bitrate_ = m.bitrate;
  progress_ = network() ? 0 : 1000;   // an address's cache starts empty
  lost_ = false;                      // on where it stopped
  tracks_ = m.tracks;
  for (const std::string& url : pending_subtitles_) add_subtitle_track(url);
  pending_subtitles_.clear();
}

void FakePlayer::run(int seconds) {
  // As the engine does, a change of state is reported when it happens.
  const int before = state_;
  advance(seconds);
  if (state_ != before && state_change_) state_change_();
}

void FakePlayer::advance(int seconds) {
  if (state_ == kStopping) {
    state_ = kStopped;
    position_ = duration_ = progress_ = speed_ = bitrate_ = cache_end_ = fraction_us_ = 0;
    seekable_ = false;
    tracks_.clear();
    pending_subtitles_.clear();
    return;
  }
  if (state_ == kPreparing || state_ == kConnecting) {
    finish_open();
    return;
  }
  if (state_ != kPlaying || seconds <= 0) return;
  const int end = data_end_ > 0 ? std::min(data_end_, duration_) : duration_;
  position_ = std::min(position_ + seconds, end);
  if (position_ == end) fraction_us_ = 0;
  if (network() && duration_ > 0) {
    // The cache runs ahead of the position at twice the playing rate.
    cache_end_ = std::min(std::max(cache_end_, position_) + 2 * seconds, end);
    progress_ = cache_end_ * 1000 / duration_;
    speed_ = 400;
  }
  // Rests on the last picture, also where a cut file's data ends.
  if (position_ >= end) state_ = kEnded;
}

}  // namespace morvel::testing
