#pragma once
#include <array>
#include <optional>
#include <string>

#include "parts/playback/track_choice.h"

namespace morvel {

class Player;
struct PlaybackState;

// The sound and subtitle tracks the user chose, kept for the next episodes of
// the same title: once an episode has opened (and again while its subtitle
// files arrive), the track matching the choice is chosen for it
// (track_choice.h). A choice made for an item outside a series holds for that
// item only.
class TrackCarry {
public:
  TrackCarry(Player& player, const PlaybackState& playback)
      : player_(player), playback_(playback) {}

  // The user chose track `id` (0: off) of the playing item.
  void choose(TrackKind kind, int id);
  // The player reported a new state, or the monitor ticked: apply the kept
  // choices to an item that has opened and has not had them yet.
  void follow();

private:
  struct Kept {
    TrackChoice choice;
    std::string series;    // the title the choice holds for ("" none: this item only)
    std::string applied;   // the item it was last applied to or made in
  };
  std::string item() const;
  std::string series() const;
  static std::size_t slot(TrackKind kind) { return kind == TrackKind::Audio ? 0 : 1; }

  Player& player_;
  const PlaybackState& playback_;
  std::array<std::optional<Kept>, 2> kept_;
};

}  // namespace morvel
