/*
 * Compares a control's look with the look last applied to its widget and reports the move, resize,
 * show/hide, caption and repaint work the view must do.
 */
#include "parts/shell/widget_changes.h"

namespace morvel {
namespace {
// The look is what the view draws, the caption's text with it.
struct DrawnText : TextReader {
  using TextReader::text_of;
};
}  // namespace

WidgetLook WidgetLook::of(const Control& c) {
  return WidgetLook{c.rect, c.visible, c.face, c.picture, DrawnText::text_of(c.caption), c.text_color,
                    c.underline};
}

WidgetChanges AppliedLook::apply(const WidgetLook& next) {
  WidgetChanges changes;
  if (!applied_) {
    // Nothing applied yet, so every flag is set and a new or forgotten widget is fully drawn.
    changes = {true, true, true, true, true};
  } else {
    const WidgetLook& was = *applied_;
    changes.move = next.rect.left != was.rect.left || next.rect.top != was.rect.top;
    changes.resize = next.rect.width != was.rect.width || next.rect.height != was.rect.height;
    changes.show_hide = next.visible != was.visible;
    changes.caption = next.caption != was.caption;
    // A caption change always implies a repaint, along with any face, picture, colour or underline
    // change.
    changes.repaint = changes.caption || next.face != was.face || next.picture != was.picture ||
                      next.text_color != was.text_color || next.underline != was.underline;
  }
  applied_ = next;
  return changes;
}

}  // namespace morvel
