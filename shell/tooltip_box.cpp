/*
 * Shows a button's tooltip in the box P1. The tip text goes into bo_tip, sized to the text and
 * inset by a margin, and P1 is sized around it. Title tips sit just below their button. Foot tips
 * sit at a fixed height above the foot bar.
 */
#include "shell/tooltip_box.h"

#include "shell/label_size.h"

namespace morvel {

namespace {

void fill(WindowModel& ui, const Control& button, int margin) {
  ui.bo_tip.caption = button.tooltip;
  autosize(ui.bo_tip);
  ui.bo_tip.move(margin, margin);
}

}  // namespace

void show_title_tip(WindowModel& ui, const Control& button) {
  fill(ui, button, 2);
  const Rect& b = button.rect;
  // Example: a button at left 100, top 4 and height 24 with 60 x 12 text puts the box at 95, 31
  // with size 65 x 17.
  ui.P1.move(b.left - 5, b.top + b.height + 3, ui.bo_tip.rect.width + 5, ui.bo_tip.rect.height + 5);
  ui.P1.visible = true;
}

void show_foot_tip(WindowModel& ui, const Control& button) {
  fill(ui, button, 3);
  const Rect& b = button.rect;
  // Centred by the box's width before it takes the new text's width.
  const int left = b.left + b.width / 2 - ui.P1.rect.width / 2;
  ui.P1.move(left, ui.inner_height() - 64, ui.bo_tip.rect.width + 6, ui.bo_tip.rect.height + 6);
  ui.P1.visible = true;
}

// Only hides the box; its caption and size stay until the next tip.
void hide_tip(WindowModel& ui) { ui.P1.visible = false; }

}  // namespace morvel
