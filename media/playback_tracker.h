#pragma once
#include <cstdint>
#include <optional>

#include "ports/player.h"

namespace morvel {

// Why the engine closed an item. Lost: a network item's connection broke
// before its end (the adapter tells it from an end of file well before the
// duration, or a failure once playback had begun).
enum class EndReason { Eof, Stopped, Failed, Redirected, Lost };

// Follows one engine item from the request to open it to its end and derives
// the state number from what the engine reported. The engine numbers its
// items (entries); reports about an item the program has since replaced are
// ignored, so a quick switch never shows the old item's end.
//
// 8 reconnecting is an item whose connection was lost: closed, waiting for a
// play that opens it again where it stopped. Never reported by this engine:
// 5 waiting and 9 fetching the torrent (there is no torrent transport).
class PlaybackTracker {
public:
  // The program asked the engine to open an item and got its entry number.
  void open_requested(std::int64_t entry, bool network);
  // The engine refused to queue the item at all.
  void open_refused();
  void stop_requested();

  void started(std::int64_t entry);    // the engine began opening an entry
  void restarted();                    // playback (re)started: after opening or a seek
  void seek_began();
  // True when the end is the open item's (reports about a replaced one are
  // ignored).
  bool ended(std::int64_t entry, EndReason reason);

  void set_paused(bool on) { paused_ = on; }
  void set_paused_for_cache(bool on) { paused_for_cache_ = on; }
  void set_eof_reached(bool on) { eof_reached_ = on; }

  // A seek the program asked for: its target reads back as the position until
  // the engine has finished it.
  void seek_requested(int seconds);
  // The engine refused the seek asked for last (an item it cannot seek):
  // the position reads where playback is.
  void seek_refused();
  std::optional<int> pending_seek() const { return seek_target_; }

  PlayerState state() const;
  // An item is open: opening, playing, paused or resting on its last picture.
  bool active() const { return phase_ != Phase::Closed; }
  // A report about this entry is about the open item.
  bool current(std::int64_t entry) const { return active() && entry == entry_; }
  // Playback of the open item has begun (it is past opening).
  bool opened() const { return phase_ == Phase::Open; }
  // The item closed because its connection was lost.
  bool lost() const { return phase_ == Phase::Closed && outcome_ == Outcome::Lost; }
  // A lost item given up (stopped): it reads as stopped.
  void forget_lost() {
    if (lost()) outcome_ = Outcome::Stopped;
  }
  bool network() const { return network_; }
  // A stop was asked for and the engine has not closed the item yet.
  bool stopping() const { return active() && stopping_; }
  // The engine began opening the item the program asked for (its later
  // reports, such as having loaded the file, are about that item).
  bool entry_started() const { return active() && started_; }

private:
  enum class Phase { Closed, Opening, Open };
  enum class SeekPhase { None, Requested, Running };
  enum class Outcome { Nothing, Eof, Stopped, Failed, Lost };

  void close(Outcome outcome);

  Phase phase_ = Phase::Closed;
  Outcome outcome_ = Outcome::Nothing;
  std::int64_t entry_ = 0;
  bool started_ = false;
  bool adopt_next_entry_ = false;
  bool network_ = false;
  bool stopping_ = false;
  bool paused_ = false;
  bool paused_for_cache_ = false;
  bool eof_reached_ = false;
  SeekPhase seek_ = SeekPhase::None;
  std::optional<int> seek_target_;
};

}  // namespace morvel
