/*
 * Gives the fake player its engine-like lifecycle. play() and stop() only ask, by feeding events
 * to tracker_, whose state is what the fake reports. run() completes them through advance(). An
 * open begins in open_url() and finishes on the next run() in finish_open(), which looks the
 * address up in `media`. lost_ marks a broken connection and makes the next open keep position_
 * and duration_.
 */
#include "tests/fakes/fake_player.h"

#include <algorithm>

#include "media/subtitle_files.h"

namespace morvel::testing {

void FakePlayer::play() {
  calls.push_back("play");
  if (url_.empty()) return;
  // Playing a different address than the open one clears lost_, so open_url() starts the new item
  // from zero.
  if (url_open_ && opened_url_ != url_) lost_ = false;
  if (!tracker_.active() || tracker_.stopping() || (url_open_ && opened_url_ != url_)) {
    open_url();
    return;
  }
  // An open is under way; a second play does not restart it.
  if (!tracker_.opened()) return;   // opening already
  if (state() == PlayerState::Ended) {   // start over
    position_ = fraction_us_ = 0;
    tracker_.set_eof_reached(false);
  }
  tracker_.set_paused(false);
}

void FakePlayer::stop() {
  calls.push_back("stop");
  // lost_ is cleared so that a later play opens from zero rather than where the lost item stopped.
  if (lost_ && !tracker_.active()) tracker_.forget_lost();
  lost_ = false;
  tracker_.stop_requested();
}

void FakePlayer::leave_end() {
  if (state() != PlayerState::Ended) return;
  tracker_.set_eof_reached(false);
}

void FakePlayer::lose_connection() {
  const PlayerState now = state();
  // Only an address that is playing, paused or buffering can lose its connection. Any other case
  // changes nothing and reports nothing.
  if (!network() || (now != PlayerState::Playing && now != PlayerState::Paused &&
                     now != PlayerState::Buffering)) {
    return;
  }
  lost_ = true;
  tracker_.ended(entry_, EndReason::Lost);
  if (state_change_) state_change_();
}

void FakePlayer::enter(PlayerState state) {
  opened_url_ = url_;
  url_open_ = !url_.empty();
  lost_ = state == PlayerState::Reconnecting;
  tracker_ = PlaybackTracker{};
  if (state == PlayerState::Idle) return;
  const bool net = state == PlayerState::Connecting ||
                   (state != PlayerState::Preparing && network());
  tracker_.open_requested(++entry_, net);
  tracker_.started(entry_);
  // These two states leave the open unfinished, so the next run() calls finish_open().
  if (state == PlayerState::Preparing || state == PlayerState::Connecting) return;
  tracker_.restarted();
  switch (state) {
    case PlayerState::Stopped: tracker_.ended(entry_, EndReason::Stopped); break;
    case PlayerState::Reconnecting: tracker_.ended(entry_, EndReason::Lost); break;
    case PlayerState::Stopping: tracker_.stop_requested(); break;
    case PlayerState::Paused: tracker_.set_paused(true); break;
    case PlayerState::Buffering: tracker_.set_paused_for_cache(true); break;
    case PlayerState::Ended:
      tracker_.set_paused(true);
      tracker_.set_eof_reached(true);
      break;
    default: break;
  }
}

std::vector<MediaTrack> FakePlayer::tracks() const {
  // Tracks stay hidden until the open completes.
  return tracker_.opened() ? tracks_ : std::vector<MediaTrack>{};
}

void FakePlayer::select_track(TrackKind kind, int id) {
  calls.push_back(std::string("select_track=") + (kind == TrackKind::Audio ? "audio:" : "sub:") +
                  std::to_string(id));
  if (!tracker_.opened()) return;
  const auto has = [&](const MediaTrack& t) { return t.kind == kind && t.id == id; };
  // Id 0 is always accepted and deselects every track of that kind. An unknown non-zero id is
  // ignored.
  if (id != 0 && std::none_of(tracks_.begin(), tracks_.end(), has)) return;
  for (MediaTrack& t : tracks_) {
    if (t.kind == kind) t.selected = t.id == id;
  }
}

void FakePlayer::add_subtitle(const std::string& url) {
  calls.push_back("add_subtitle=" + url);
  if (!tracker_.active() || tracker_.stopping()) return;
  if (tracker_.opened()) {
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
    // The new id is one above the highest subtitle id, and at least 1. With subtitles 1 and 3 the
    // new one gets 4. It is selected only when no subtitle was selected already.
    id = std::max(id, t.id + 1);
    shown = shown || t.selected;
  }
  // The name is the part after the last '/'. With no '/', rfind gives npos, npos + 1 wraps to 0,
  // and the whole string is used.
  const std::string name = url.substr(url.rfind('/') + 1);
  tracks_.push_back(MediaTrack{id, TrackKind::Subtitle, subtitle_language(name), name, true, !shown});
}

void FakePlayer::open_url() {
  opened_url_ = url_;
  tracks_.clear();
  pending_subtitles_.clear();
  url_open_ = true;
  tracker_.open_requested(++entry_, network());
  tracker_.started(entry_);
  if (!lost_) position_ = duration_ = fraction_us_ = 0;  // a lost item stands where it stopped
  progress_ = speed_ = bitrate_ = cache_end_ = 0;
  seekable_ = false;
  failure_ = OpenFailure::None;
}

void FakePlayer::finish_open() {
  const auto found = media.find(opened_url_);
  // An address missing from `media` fails as Unreachable when it contains "://", else as Missing.
  const OpenFailure failure = found != media.end()
                                  ? found->second.failure
                                  : (network() ? OpenFailure::Unreachable : OpenFailure::Missing);
  // A lost item that still cannot open ends lost again, without counting a failed open.
  if (failure != OpenFailure::None && lost_) {
    tracker_.ended(entry_, EndReason::Lost);   // still lost
    return;
  }
  if (failure != OpenFailure::None) {
    failure_ = failure;
    ++failed_opens_;
    tracker_.ended(entry_, EndReason::Failed);
    return;
  }
  const Media& m = found->second;
  tracker_.restarted();
  duration_ = m.duration;
  data_end_ = m.data_end;
  seekable_ = m.seekable;
  bitrate_ = m.bitrate;
  // A file counts as fully cached (1000); an address starts at 0.
  progress_ = network() ? 0 : 1000;   // an address's cache starts empty
  lost_ = false;                      // on where it stopped
  tracks_ = m.tracks;
  for (const std::string& url : pending_subtitles_) add_subtitle_track(url);
  pending_subtitles_.clear();
}

void FakePlayer::run(int seconds) {
  // As the engine does, a change of state is reported when it happens.
  const PlayerState before = state();
  advance(seconds);
  if (state() != before && state_change_) state_change_();
}

void FakePlayer::advance(int seconds) {
  if (tracker_.stopping()) {
    tracker_.ended(entry_, EndReason::Stopped);
    position_ = duration_ = progress_ = speed_ = bitrate_ = cache_end_ = fraction_us_ = 0;
    seekable_ = false;
    tracks_.clear();
    pending_subtitles_.clear();
    return;
  }
  // Completing the open uses up this run(), so no time passes on the item yet.
  if (tracker_.active() && !tracker_.opened()) {
    finish_open();
    return;
  }
  if (state() != PlayerState::Playing || seconds <= 0) return;
  // With duration 6 and data_end 4, playing from 3 and calling run(5) leaves the position at 4,
  // paused at the end.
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
  if (position_ >= end) {
    tracker_.set_paused(true);   // the engine pauses at the end
    tracker_.set_eof_reached(true);
  }
}

}  // namespace morvel::testing
