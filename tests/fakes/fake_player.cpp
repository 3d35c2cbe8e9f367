#include "tests/fakes/fake_player.h"

#include <algorithm>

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
  if (active()) state_ = kStopping;
}

void FakePlayer::open_url() {
  opened_url_ = url_;
  url_open_ = true;
  state_ = network() ? kConnecting : kPreparing;
  position_ = duration_ = progress_ = speed_ = bitrate_ = cache_end_ = fraction_us_ = 0;
  seekable_ = false;
  failure_ = OpenFailure::None;
}

void FakePlayer::finish_open() {
  const auto found = media.find(opened_url_);
  const OpenFailure failure = found != media.end()
                                  ? found->second.failure
                                  : (network() ? OpenFailure::Unreachable : OpenFailure::Missing);
  if (failure != OpenFailure::None) {
    failure_ = failure;
    ++failed_opens_;
    state_ = kIdle;
    return;
  }
  const Media& m = found->second;
  state_ = kPlaying;
  duration_ = m.duration;
  seekable_ = m.seekable;
  bitrate_ = m.bitrate;
  progress_ = network() ? 0 : 1000;   // an address's cache starts empty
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
    return;
  }
  if (state_ == kPreparing || state_ == kConnecting) {
    finish_open();
    return;
  }
  if (state_ != kPlaying || seconds <= 0) return;
  position_ = std::min(position_ + seconds, duration_);
  if (position_ == duration_) fraction_us_ = 0;
  if (network() && duration_ > 0) {
    // The cache runs ahead of the position at twice the playing rate.
    cache_end_ = std::min(std::max(cache_end_, position_) + 2 * seconds, duration_);
    progress_ = cache_end_ * 1000 / duration_;
    speed_ = 400;
  }
  if (position_ >= duration_) state_ = kEnded;   // rests on the last picture
}

}  // namespace morvel::testing
