#pragma once
#include <string_view>

#include "shell/control.h"

namespace morvel {

// The labels of the main window use one 12-px font: a character above code 255
// takes 12 px, any other 6 px. The logic sizes auto-sized labels by this rule
// (it centres and wraps by their widths); the view draws their text unclipped.
inline constexpr int kLabelHeight = 12;
int text_width(std::string_view text);

// Gives an auto-sized label the size of its caption.
void autosize(Control& label);

}  // namespace morvel
