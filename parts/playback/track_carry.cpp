/*
 * Keeps one audio and one subtitle choice and reapplies them as later items of the same title
 * open. choose records the choice together with its title and the item it was made in. follow runs
 * on player state reports and monitor ticks, finds the matching track through track_for and
 * selects it once per item.
 */
#include "parts/playback/track_carry.h"

#include "parts/panes/links.h"
#include "ports/player.h"
#include "contracts/playback_state.h"

namespace morvel {

// An item is the episode key together with the player's URL, so a change in either counts as a new
// item.
std::string TrackCarry::item() const { return playback_.ep_key + "|" + player_.url(); }

std::string TrackCarry::series() const {
  const std::optional<EpisodeKey> key = parse_episode_key(playback_.ep_key);
  // Empty when the episode key does not parse, so such a choice holds only for the item it was
  // made in: follow drops it on the next item.
  return key ? key->id + "-" + key->source + "-" + key->title : std::string();
}

void TrackCarry::choose(TrackKind kind, int id) {
  const std::optional<TrackChoice> choice = choice_of(player_.tracks(), kind, id);
  // An id that the current tracks do not hold is ignored: nothing is selected and nothing is kept.
  if (!choice) return;
  player_.select_track(kind, id);
  // applied starts as the current item, so follow does not apply the choice again to the item it
  // was made in.
  kept_[slot(kind)] = Kept{*choice, series(), item()};
}

void TrackCarry::follow() {
  const PlayerState state = player_.state();
  // Only an opened item lists its tracks; in any other state the choices wait for a later report
  // or tick.
  if (state != PlayerState::Playing && state != PlayerState::Paused && state != PlayerState::Buffering) return;
  const std::string now = item();
  const std::string title = series();
  for (const TrackKind kind : {TrackKind::Audio, TrackKind::Subtitle}) {
    std::optional<Kept>& kept = kept_[slot(kind)];
    if (!kept || kept->applied == now) continue;
    if (kept->series.empty() || kept->series != title) {
      kept.reset();   // another title, or a choice for one item only
      continue;
    }
    const std::vector<MediaTrack> tracks = player_.tracks();
    const std::optional<int> id = track_for(kept->choice, tracks, kind);
    // No match yet: the subtitle files may still come.
    if (!id) continue;
    // Off (id 0) counts as already selected unless some track of this kind is selected, so
    // select_track is called only when the selection changes.
    bool selected_already = *id == 0;
    for (const MediaTrack& t : tracks) {
      if (t.kind == kind && t.selected) selected_already = t.id == *id;
    }
    if (!selected_already) player_.select_track(kind, *id);
    // Marked even when nothing had to be selected. Without a match it stays unmarked and is tried
    // again on the next call.
    kept->applied = now;
  }
}

}  // namespace morvel
