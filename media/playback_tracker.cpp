/*
 * Tracks one engine item through the Closed, Opening and Open phases and turns the engine's
 * reports into a player state. open_requested starts a new item. started and restarted move it to
 * Open once the engine's entry matches. ended or close return it to Closed with an outcome that
 * state reads back. A seek target is held from seek_requested until a restart that follows
 * seek_began, or until seek_refused.
 */
#include "media/playback_tracker.h"

namespace morvel {

void PlaybackTracker::open_requested(std::int64_t entry, bool network) {
  // close clears the old item's flags and pending seek before this item's values are set.
  close(Outcome::Nothing);  // whatever was open is replaced
  phase_ = Phase::Opening;
  entry_ = entry;
  network_ = network;
  // Opening always plays: the adapter lifts any pause before it opens.
  paused_ = false;
  paused_for_cache_ = false;
}

void PlaybackTracker::open_refused() { close(Outcome::Failed); }

void PlaybackTracker::stop_requested() {
  if (active()) stopping_ = true;
}

void PlaybackTracker::started(std::int64_t entry) {
  if (phase_ == Phase::Closed) return;
  // After a Redirected end, the engine's next entry is taken as this item's, so its later reports
  // match.
  if (adopt_next_entry_) {
    entry_ = entry;
    adopt_next_entry_ = false;
  }
  if (entry == entry_) started_ = true;
}

void PlaybackTracker::restarted() {
  // A restart before started() matched the entry belongs to another item and is ignored.
  if (!started_) return;
  if (phase_ == Phase::Opening) phase_ = Phase::Open;
  // Only a seek the engine began (Running) ends here; a Requested one still waits for seek_began.
  if (seek_ == SeekPhase::Running) {
    seek_ = SeekPhase::None;
    seek_target_.reset();
  }
}

void PlaybackTracker::seek_began() {
  if (seek_ == SeekPhase::Requested) seek_ = SeekPhase::Running;
}

void PlaybackTracker::seek_requested(int seconds) {
  if (!active()) return;
  seek_ = SeekPhase::Requested;
  seek_target_ = seconds;
}

void PlaybackTracker::seek_refused() {
  if (seek_ != SeekPhase::Requested) return;
  seek_ = SeekPhase::None;
  seek_target_.reset();
}

bool PlaybackTracker::ended(std::int64_t entry, EndReason reason) {
  // A report after the item closed, or about another entry, returns false and changes nothing.
  if (phase_ == Phase::Closed || entry != entry_) return false;
  switch (reason) {
    case EndReason::Redirected:
      // A playlist address: the engine goes on with the entries it found.
      adopt_next_entry_ = true;
      started_ = false;
      return false;
    case EndReason::Eof: close(Outcome::Eof); break;
    case EndReason::Stopped: close(Outcome::Stopped); break;
    case EndReason::Failed: close(Outcome::Failed); break;
    case EndReason::Lost: close(Outcome::Lost); break;
  }
  return true;
}

void PlaybackTracker::close(Outcome outcome) {
  phase_ = Phase::Closed;
  outcome_ = outcome;
  started_ = false;
  adopt_next_entry_ = false;
  stopping_ = false;
  eof_reached_ = false;
  seek_ = SeekPhase::None;
  seek_target_.reset();
}

PlayerState PlaybackTracker::state() const {
  switch (phase_) {
    case Phase::Closed:
      if (outcome_ == Outcome::Eof) return PlayerState::Ended;
      if (outcome_ == Outcome::Stopped) return PlayerState::Stopped;
      if (outcome_ == Outcome::Lost) return PlayerState::Reconnecting;
      // Nothing opened yet, or the last item could not be opened.
      return PlayerState::Idle;
    case Phase::Opening:
      if (stopping_) return PlayerState::Stopping;
      return network_ ? PlayerState::Connecting : PlayerState::Preparing;
    case Phase::Open:
      if (stopping_) return PlayerState::Stopping;
      // The engine also pauses at the end; the end wins.
      if (eof_reached_) return PlayerState::Ended;
      if (paused_) return PlayerState::Paused;
      if (paused_for_cache_) return PlayerState::Buffering;
      return PlayerState::Playing;
  }
  return PlayerState::Idle;
}

}  // namespace morvel
