#pragma once
#include <string>

#include "contracts/playback_state.h"

namespace morvel {

// A new item starts playing: the list it belongs to and its key there, with
// nothing to resume and no series to continue.
void start_new_item(PlaybackState& pb, ItemList item_src, const std::string& item_key);

}  // namespace morvel
