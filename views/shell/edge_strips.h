#pragma once
#include <gdkmm/window.h>
#include <gtkmm/fixed.h>
#include <gtkmm/widget.h>

#include <array>
#include <memory>
#include <string>

#include "parts/shell/edge_zone.h"
#include "views/shell/painted_control.h"

namespace morvel {

// One side of the resize band: an input-only window above everything in the
// window (pages and the video have windows of their own, which would show
// their own cursor there). It shows the resize cursor of the point under the
// pointer and hands presses to the frame, as a press on the frame itself.
class EdgeStrip : public Gtk::Widget {
public:
  explicit EdgeStrip(const ViewContext& context);
  ~EdgeStrip() override;

  // The window's inner size, so that a point of the strip names its edge.
  void set_window_size(int width, int height) { window_width_ = width, window_height_ = height; }
  void raise();

protected:
  void on_realize() override;
  void on_unrealize() override;
  void on_map() override;
  void on_unmap() override;
  void on_size_allocate(Gtk::Allocation& allocation) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;

private:
  void drop_input();
  void show_cursor(int x, int y);
  void send(MouseEvent::Type type, const GdkEventButton* event);

  const ViewContext& context_;
  Glib::RefPtr<Gdk::Window> input_;
  int window_width_ = 0;
  int window_height_ = 0;
  Cursor shown_ = Cursor::Arrow;
  bool cursor_set_ = false;
};

// The four strips along the window's edges, on the window's surface.
class EdgeStrips {
public:
  EdgeStrips(Gtk::Fixed& surface, const ViewContext& context);
  // Places the strips for a window of this size; none while `shown` is false
  // (a maximised or full-screen window has no band).
  void place(int width, int height, bool shown);
  // Puts the strips back above controls or pages that came up over them.
  void raise();

private:
  struct Placed {
    int width = -1, height = -1;   // 0 x 0: hidden
    bool operator==(const Placed&) const = default;
  };
  Gtk::Fixed& surface_;
  std::array<std::unique_ptr<EdgeStrip>, 4> strips_;
  Placed placed_;
};

}  // namespace morvel
