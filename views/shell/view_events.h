#pragma once
#include <gdkmm/pixbuf.h>

#include <string>
#include <vector>

#include "contracts/keys.h"
#include "parts/shell/mouse_event.h"

namespace morvel {

// Where the view sends what the user does; the window's controller.
class ViewEventSink {
public:
  virtual ~ViewEventSink() = default;
  // control: a name of the control tree, or "" for the window surface.
  virtual void on_mouse(const std::string& control, const MouseEvent& event) = 0;
  // A key the window acts on; true when handled.
  virtual bool on_key(Key key) = 0;
  // The window's new outer size in pixels.
  virtual void on_resized(int width_px, int height_px) = 0;
  // The window's new place on the screen (its top-left corner, pixels).
  virtual void on_moved(int /*left_px*/, int /*top_px*/) {}
  virtual void on_window_state(bool maximized, bool minimized) = 0;
  // The desktop asked to close the window (e.g. from the task bar).
  virtual void on_close_request() = 0;
  // Files or addresses were dropped on the window, in the order given.
  virtual void on_drop(const std::vector<std::string>& /*items*/) {}
};

// The skin's image strips and the window's pictures.
class ViewImages {
public:
  virtual ~ViewImages() = default;
  virtual Glib::RefPtr<Gdk::Pixbuf> strip(int index) const = 0;
  // The picture a control shows by design ("logo", "loading_picture", "pause_picture", "web_view_close", "tv_close", "compact_close"), or null.
  virtual Glib::RefPtr<Gdk::Pixbuf> picture(const std::string& control) const = 0;
  // The skin's accent colour (0xRRGGBB): filled parts of the bars.
  virtual int accent_colour() const { return 0xFF8000; }
};

}  // namespace morvel
