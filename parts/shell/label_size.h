#pragma once
#include "parts/shell/control.h"

namespace morvel {

// Auto-sized labels are one 12-px line as wide as their caption (measured as
// the status strip measures its labels: 7 px per display column).
inline constexpr int kLabelHeight = 12;
void autosize(Control& label);

}  // namespace morvel
