#pragma once
#include <string>

#include "contracts/display_text.h"

namespace morvel {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The painted face of a skinned control: a cell copied from one of the skin's
// image strips (strip -1: no face).
struct Face {
  int strip = -1;
  int x = 0;
  int y = 0;
  bool stretch = false;  // the whole strip stretched over the control
  bool operator==(const Face&) const = default;
};

// One control of the main window as plain data. The logic owns it; the GTK
// view mirrors it into widgets. Text colours are 0xRRGGBB.
struct Control {
  Rect rect;
  bool visible = true;
  bool enabled = true;
  DisplayText caption;
  DisplayText tooltip;
  Face face;
  // A picture shown instead of a face: "" for the control's design picture,
  // else a named picture such as "load_error".
  std::string picture;
  int text_color = 0xFFFFFF;
  bool underline = false;
  // Inner size; equal to the outer size for controls without a border.
  int sw() const { return rect.width; }
  int sh() const { return rect.height; }
  void move(int left, int top) { rect.left = left; rect.top = top; }
  void move(int left, int top, int width, int height) { rect = {left, top, width, height}; }
};

}  // namespace morvel
