#pragma once
#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"

namespace morvel {

bool is_main_tab(WindowButton button);   // kCatalogTab, kPlayerTab, kTvTab, kFeaturedTab
bool is_side_tab(WindowButton button);   // kEpisodesTab, kTaskListTab, kLocalListTab

// Shows the selected main tab and side tab (in the sync): each tab gets its
// selected or normal face and its page shown or hidden, and
// `side_footer_label` names what the selected side list offers.
void show_tabs(WindowModel& ui, const ShellState& shell);

}  // namespace morvel
