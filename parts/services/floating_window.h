#pragma once
#include <functional>

#include "ports/web_pane.h"
#include "parts/shell/control.h"

namespace morvel {

// A small borderless window of its own holding one web pane and a close
// picture: the popup and the recommendation window. It stays on top of other
// windows and never takes the focus. Geometry is in pixels.
class FloatingWindow {
public:
  virtual ~FloatingWindow() = default;

  virtual WebPane& pane() = 0;
  // The desktop's work area, in screen coordinates.
  virtual Rect work_area() const = 0;
  virtual int close_picture_width() const = 0;

  // The window's place on the screen and its size.
  virtual void place(const Rect& window) = 0;
  // Inside the window.
  virtual void place_pane(const Rect& pane) = 0;
  virtual void place_close_picture(int left, int top) = 0;
  virtual void show_close_picture(bool shown) = 0;
  virtual void on_close_picture_click(std::function<void()> handler) = 0;

  virtual void set_visible(bool shown) = 0;
  // Hides the window for good and ends run_until_closed.
  virtual void close() = 0;
  // Runs the program's events until close(): keeps a run that is ending alive
  // while the window is up.
  virtual void run_until_closed() = 0;
};

}  // namespace morvel
