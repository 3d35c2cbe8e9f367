#pragma once
#include <string>
#include <vector>

#include "contracts/playback_state.h"

namespace morvel {

// The run: items that joined the local list together (several files opened or
// dropped at once) play one after another, and previous / next move through
// them as they move through a series' episodes. The run goes on only while
// one of its items plays: another item opened meanwhile has no neighbours,
// and the run resumes when one of its items plays again.

// Starts a run of `items` (the first is about to play), replacing the run
// before; fewer than two items make no run and keep the run there is.
void start_run(PlaybackState& pb, const std::vector<std::string>& items);

// The item `step` places from the playing one in its run (-1 the one before,
// 1 the one after), or nullptr: no run item plays, or the run ends there.
const std::string* run_neighbour(const PlaybackState& pb, int step);

// Moves the run to that neighbour and returns its path ("" when there is none).
std::string step_run(PlaybackState& pb, int step);

}  // namespace morvel
