#pragma once
#include <optional>
#include <string>

#include "parts/shell/control.h"

namespace morvel {

// What a widget shows of its control: where it sits, whether it shows, and
// what it paints.
struct WidgetLook {
  Rect rect;
  bool visible = true;
  Face face;
  std::string picture;
  std::string caption;
  int text_color = 0;
  bool underline = false;
  bool operator==(const WidgetLook&) const = default;

  static WidgetLook of(const Control& control);
};

// What the view must do to a widget to bring it to a new look.
struct WidgetChanges {
  bool move = false;
  bool resize = false;
  bool show_hide = false;
  bool repaint = false;  // the face, picture or caption changed
  bool caption = false;  // the caption's text changed (its width is measured anew)
  bool any() const { return move || resize || show_hide || repaint; }
};

// The look last applied to one widget. The window mirrors the whole model
// after every event; comparing with what the widget already shows keeps it
// from moving, resizing or redrawing anything that did not change, so an idle
// window does no work.
class AppliedLook {
public:
  // The changes from the applied look to `next`, which becomes the applied
  // one. Everything is a change while nothing has been applied yet.
  WidgetChanges apply(const WidgetLook& next);
  // Nothing counts as applied any more (the widget was replaced or shown in
  // another arrangement).
  void forget() { applied_.reset(); }

private:
  std::optional<WidgetLook> applied_;
};

}  // namespace morvel
