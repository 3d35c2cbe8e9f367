#pragma once
#include "parts/shell/control.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/window_model.h"

namespace morvel {

inline constexpr int kLabelWhite = 0xFFFFFF;
inline constexpr int kLabelGrey = 0x5A5A5A;
inline constexpr int kLabelHover = 0x800000;

// The pointer is over the link-like label `compact_close` or `side_footer_label`.
void hover_label(Control& label);
// The pointer moved elsewhere: `compact_close` white, `side_footer_label` grey, the foot bar's notice
// no longer hovered.
void reset_label_colours(WindowModel& ui, const ShellHooks& hooks);

}  // namespace morvel
