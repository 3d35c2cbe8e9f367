/*
 * Describes a chosen track by language, title, source and place, and finds the best match for that
 * description in another item's tracks. It also builds a track's menu caption. choice_of and
 * track_for both look only at the tracks of one kind, kept in the player's order, so place means
 * the same in both.
 */
#include "parts/playback/track_choice.h"

namespace morvel {

namespace {

std::vector<MediaTrack> of_kind(const std::vector<MediaTrack>& tracks, TrackKind kind) {
  std::vector<MediaTrack> found;
  for (const MediaTrack& t : tracks) {
    if (t.kind == kind) found.push_back(t);
  }
  return found;
}

}  // namespace

std::optional<TrackChoice> choice_of(const std::vector<MediaTrack>& tracks, TrackKind kind, int id) {
  // Off needs no lookup, so it succeeds even for an item without tracks.
  if (id == 0) return TrackChoice{true, "", "", false, 0};
  const std::vector<MediaTrack> kind_tracks = of_kind(tracks, kind);
  for (std::size_t i = 0; i < kind_tracks.size(); ++i) {
    const MediaTrack& t = kind_tracks[i];
    // place is the index among tracks of this kind only. For example, the second subtitle has
    // place 1 even when audio tracks come before it.
    if (t.id == id) return TrackChoice{false, t.language, t.title, t.external, static_cast<int>(i)};
  }
  return std::nullopt;
}

std::optional<int> track_for(const TrackChoice& choice, const std::vector<MediaTrack>& tracks,
                             TrackKind kind) {
  if (choice.off) return 0;
  const std::vector<MediaTrack> kind_tracks = of_kind(tracks, kind);
  // With a language, place is never used: a match on both language and title wins first, then a
  // match on language alone.
  if (!choice.language.empty()) {
    for (const MediaTrack& t : kind_tracks) {
      if (t.language == choice.language && t.title == choice.title) return t.id;
    }
    // The first pass also wants the same source (own file or embedded). The second pass accepts
    // any source with that language.
    for (const bool same_source : {true, false}) {
      for (const MediaTrack& t : kind_tracks) {
        if (t.language == choice.language && (!same_source || t.external == choice.external)) {
          return t.id;
        }
      }
    }
    return std::nullopt;
  }
  // Without a language only the place can match, so a next item with fewer tracks of this kind
  // gives nullopt.
  if (choice.place >= 0 && static_cast<std::size_t>(choice.place) < kind_tracks.size()) {
    return kind_tracks[static_cast<std::size_t>(choice.place)].id;
  }
  return std::nullopt;
}

std::string track_caption(const MediaTrack& track, int place) {
  std::string caption = track.title;
  if (!track.language.empty()) {
    // For example, title "English" with language "eng" gives "English [eng]", and the language
    // alone gives "[eng]".
    caption += (caption.empty() ? "" : " ") + ("[" + track.language + "]");
  }
  if (caption.empty()) caption = "轨道 " + std::to_string(place);
  if (track.external) caption += " (外挂)";
  return caption;
}

}  // namespace morvel
