/*
 * Records a new item's list and key, and clears its resume data, its episode key (set to "0") and
 * its next-episode state.
 */
#include "parts/playback/new_item.h"

namespace morvel {

using namespace std::string_literals;  // "0"s: see PlaybackState

void start_new_item(PlaybackState& pb, ItemList item_src, const std::string& item_key) {
  pb.item_src = item_src;
  pb.item_key = item_key;
  pb.resume_pos = 0;
  pb.resume_done = false;
  pb.unreached_pos = 0;
  pb.ep_key = "0"s;
  pb.ep_address.clear();
  pb.forget_next_episode();
  pb.next_busy = false;
}

}  // namespace morvel
