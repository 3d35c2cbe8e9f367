/*
 * Sets the hover and resting text colours of the two link-like labels; the reset also runs the
 * notice_hover_reset hook.
 */
#include "parts/shell/label_colours.h"

namespace morvel {

void hover_label(Control& label) { label.text_color = kLabelHover; }

void reset_label_colours(WindowModel& ui, const ShellHooks& hooks) {
  ui.compact_close.text_color = kLabelWhite;
  ui.side_footer_label.text_color = kLabelGrey;
  call(hooks.notice_hover_reset);
}

}  // namespace morvel
