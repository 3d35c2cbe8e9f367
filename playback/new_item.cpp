/*
 * Resets the per-item playback state when a new item starts: the resume and unreached positions go
 * to 0, and the episode and next-item strings go to "0".
 */
#include "playback/new_item.h"

namespace morvel {

using namespace std::string_literals;  // "0"s: see PlaybackState

void start_new_item(PlaybackState& pb, int item_src, const std::string& item_key) {
  pb.item_src = item_src;
  pb.item_key = item_key;
  pb.resume_pos = 0;
  pb.resume_done = 0;
  pb.unreached_pos = 0;
  pb.ep_key = "0"s;
  pb.next_link = "0"s;
  pb.next_url = "0"s;
  pb.next_busy = 0;
}

}  // namespace morvel
