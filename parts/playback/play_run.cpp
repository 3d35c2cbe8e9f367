#include "parts/playback/play_run.h"

#include <algorithm>

namespace morvel {

namespace {

// Where the playing item stands in the run: the place last played when it
// still holds the item (a file given twice keeps its place), else its first
// place; run.size() when no run item plays.
std::size_t playing_place(const PlaybackState& pb) {
  if (pb.item_src != ItemList::Local) return pb.run.size();
  if (pb.run_at < pb.run.size() && pb.run[pb.run_at] == pb.item_key) return pb.run_at;
  return static_cast<std::size_t>(std::find(pb.run.begin(), pb.run.end(), pb.item_key) -
                                  pb.run.begin());
}

}  // namespace

void start_run(PlaybackState& pb, const std::vector<std::string>& items) {
  // One item alone is no run, and leaves the run there is: it plays without
  // neighbours, and the run goes on when one of its items plays again.
  if (items.size() < 2) return;
  pb.run = items;
  pb.run_at = 0;
}

const std::string* run_neighbour(const PlaybackState& pb, int step) {
  const std::size_t at = playing_place(pb);
  if (at >= pb.run.size()) return nullptr;
  const auto target = static_cast<std::ptrdiff_t>(at) + step;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(pb.run.size())) return nullptr;
  return &pb.run[static_cast<std::size_t>(target)];
}

std::string step_run(PlaybackState& pb, int step) {
  const std::string* next = run_neighbour(pb, step);
  if (!next) return {};
  std::string path = *next;
  pb.run_at = static_cast<std::size_t>(next - pb.run.data());
  return path;
}

}  // namespace morvel
