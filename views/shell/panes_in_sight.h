#pragma once
#include <array>

#include "parts/shell/window_model.h"
#include "contracts/window_ids.h"

namespace morvel {

// Which web panes a person can see now, by PaneSlot: the pane has room and
// every container it sits in shows. The catalog's own box is the exception:
// it stays hidden until its page has loaded (the loading picture shows
// meanwhile), so the catalog counts as seen while its page shows. A pane
// with no place in the window (the statistics beacon) is never seen.
std::array<bool, kPaneCount + 1> panes_in_sight(WindowModel& ui);

}  // namespace morvel
