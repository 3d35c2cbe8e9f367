#pragma once
#include "parts/lists/list_files.h"
#include "contracts/playback_state.h"

namespace morvel {

// Stores `position` as the playing item's resume position in its list, but
// only for an item whose position is kept ("0" keys are not) and once the
// monitor has seen it play (a position of 0 seen means nothing to store).
void store_item_position(const PlaybackState& pb, ListFiles& lists, int position);

// The position lies in the last two seconds of a media of known length: the
// item is finished.
bool at_media_end(int position, int duration);

// The player rests at the end of the item's data before the item's known
// length: a cut download, a container longer than its streams. Such an item
// has ended as any other, and is said to be incomplete.
bool ended_early(PlayerState state, int position, int duration);

}  // namespace morvel
