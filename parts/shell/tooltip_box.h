#pragma once
#include "parts/shell/window_model.h"

namespace morvel {

// The program's own tooltip box `tip_box` with its label `tip_label`, for the title
// buttons (below the button) and the foot-bar buttons (above the foot bar).
void show_title_tip(WindowModel& ui, const Control& button);
void show_foot_tip(WindowModel& ui, const Control& button);
void hide_tip(WindowModel& ui);

}  // namespace morvel
