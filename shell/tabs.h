#pragma once
#include "shell/window_model.h"

namespace morvel {

// Selects main tab 8, 9, 13 or 14: the old tab gets its normal face and (unless
// forced) loses its page, the new one its selected face and page. Selecting the
// current tab does nothing unless forced, which repaints it (after a skin change).
void tab_select(WindowModel& ui, int index, bool force);

// Selects side tab 11, 12 or 7 the same way; the old side page is always
// hidden, and `side_footer_label` names what the selected list offers.
void side_tab_select(WindowModel& ui, int index, bool force);

}  // namespace morvel
