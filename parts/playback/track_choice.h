#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ports/player.h"

namespace morvel {

// A sound or subtitle track the user chose, described so that the same track
// can be found in the next episode (docs/playback.md, "Tracks").
struct TrackChoice {
  bool off = false;        // "关闭": none of this kind
  std::string language;
  std::string title;
  bool external = false;
  int place = 0;           // among the tracks of its kind, from 0
};

// The choice of track `id` (0: off) among `tracks`; nullopt when the item has
// no such track.
std::optional<TrackChoice> choice_of(const std::vector<MediaTrack>& tracks, TrackKind kind, int id);

// The track of `tracks` that matches a choice: 0 for off; the same language
// and title, else the same language (a file of its own first when the choice
// was one), else, for a choice without a language, the track at the same
// place. nullopt when none matches.
std::optional<int> track_for(const TrackChoice& choice, const std::vector<MediaTrack>& tracks,
                             TrackKind kind);

// A track's line in the player menu: its title and language, or "轨道 N"
// (N its place from 1) when it has neither; "外挂" marks a file of its own.
std::string track_caption(const MediaTrack& track, int place);

}  // namespace morvel
