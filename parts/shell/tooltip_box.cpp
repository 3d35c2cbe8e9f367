/*
 * Puts a button's tooltip into the shared tip label, sizes it, and places the shared tip box:
 * below and 5 px left of a title button, or at a fixed height above a foot-bar button.
 */
#include "parts/shell/tooltip_box.h"

#include "parts/shell/label_size.h"

namespace morvel {

namespace {

void fill(WindowModel& ui, const Control& button, int margin) {
  ui.tip_label.caption = button.tooltip;
  autosize(ui.tip_label);
  ui.tip_label.move(margin, margin);
}

}  // namespace

void show_title_tip(WindowModel& ui, const Control& button) {
  // A title tip belongs to no foot-bar button, so the state view stops refreshing it.
  ui.tip_transport = -1;
  fill(ui, button, 2);
  const Rect& b = button.rect;
  ui.tip_box.move(b.left - 5, b.top + b.height + 3, ui.tip_label.rect.width + 5, ui.tip_label.rect.height + 5);
  ui.tip_box.visible = true;
}

void show_foot_tip(WindowModel& ui, const Control& button) {
  fill(ui, button, 3);
  const Rect& b = button.rect;
  // Centred by the box's width before it takes the new text's width.
  const int left = b.left + b.width / 2 - ui.tip_box.rect.width / 2;
  // The box sits 64 px above the inner bottom and is 6 px wider and taller than its label.
  ui.tip_box.move(left, ui.inner_height() - 64, ui.tip_label.rect.width + 6, ui.tip_label.rect.height + 6);
  ui.tip_box.visible = true;
}

void hide_tip(WindowModel& ui) {
  ui.tip_box.visible = false;
  ui.tip_transport = -1;
}

}  // namespace morvel
