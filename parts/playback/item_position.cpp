/*
 * Saves the playing item's resume position to the list its source names, and tells whether a
 * position reached or fell short of the media's end.
 */
#include "parts/playback/item_position.h"

#include "common/text.h"

namespace morvel {

void store_item_position(const PlaybackState& pb, ListFiles& lists, int position) {
  if (pb.item_key == "0" || pb.cur_pos <= 0) return;
  if (pb.item_src == ItemList::NetTasks) {
    if (const auto id = parse_int(pb.item_key)) lists.net_pos(*id, position);
  } else if (pb.item_src == ItemList::Local) {
    lists.local_pos(pb.item_key, position);
  }
}

bool at_media_end(int position, int duration) {
  // With duration 100, positions 99 and 100 count as the end, and 98 does not.
  return duration > 0 && position > 0 && position > duration - 2;
}

bool ended_early(PlayerState state, int position, int duration) {
  return state == PlayerState::Ended && duration > 0 && !at_media_end(position, duration);
}

}  // namespace morvel
