#include "views/shell/edge_strips.h"

#include <gtkmm/window.h>

namespace morvel {

EdgeStrip::EdgeStrip(const ViewContext& context) : context_(context) {
  set_has_window(false);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
}

void EdgeStrip::on_realize() {
  set_realized();
  set_window(get_parent_window());
  const Gtk::Allocation a = get_allocation();
  GdkWindowAttr attributes{};
  attributes.x = a.get_x();
  attributes.y = a.get_y();
  attributes.width = a.get_width();
  attributes.height = a.get_height();
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.wclass = GDK_INPUT_ONLY;
  attributes.event_mask = get_events();
  input_ = Gdk::Window::create(get_parent_window(), &attributes, GDK_WA_X | GDK_WA_Y);
  register_window(input_);
  cursor_set_ = false;
}

// A strip destroyed with its window is not unrealized through the virtual
// call (the object is half gone by then): its input window goes here.
EdgeStrip::~EdgeStrip() { drop_input(); }

void EdgeStrip::drop_input() {
  if (!input_) return;
  unregister_window(input_);
  // Destroying the window drops the reference it was made with, which the
  // handle holds too.
  input_->reference();
  gdk_window_destroy(input_->gobj());
  input_.reset();
}

void EdgeStrip::on_unrealize() {
  drop_input();
  Gtk::Widget::on_unrealize();
}

void EdgeStrip::on_map() {
  Gtk::Widget::on_map();
  if (input_) input_->show();
}

void EdgeStrip::on_unmap() {
  if (input_) input_->hide();
  Gtk::Widget::on_unmap();
}

void EdgeStrip::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  if (input_) {
    input_->move_resize(allocation.get_x(), allocation.get_y(), allocation.get_width(),
                        allocation.get_height());
  }
}

void EdgeStrip::raise() {
  if (input_) input_->raise();
}

void EdgeStrip::show_cursor(int x, int y) {
  const Gtk::Allocation a = get_allocation();
  const Cursor cursor =
      classify_edge(a.get_x() + x, a.get_y() + y, window_width_, window_height_).cursor;
  if (cursor_set_ && cursor == shown_) return;
  shown_ = cursor;
  cursor_set_ = true;
  input_->set_cursor(Gdk::Cursor::create(get_display(), cursor_name(cursor)));
}

// The strip's own motion stays here: the frame would otherwise set the
// window's cursor to a resize cursor, which every page without a cursor of
// its own then shows after the pointer left the band.
bool EdgeStrip::on_motion_notify_event(GdkEventMotion* event) {
  if (input_) show_cursor(static_cast<int>(event->x), static_cast<int>(event->y));
  return true;
}

// A single left press was taken on its way down by the window's band
// handler; what reaches the strip (a double press, another button) is the
// frame's, at the frame's coordinates.
bool EdgeStrip::on_button_press_event(GdkEventButton* event) {
  if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel())) window->unset_focus();
  send(event->type == GDK_2BUTTON_PRESS ? MouseEvent::DoublePress : MouseEvent::Press, event);
  return true;
}

bool EdgeStrip::on_button_release_event(GdkEventButton* event) {
  send(MouseEvent::Release, event);
  return true;
}

void EdgeStrip::send(MouseEvent::Type type, const GdkEventButton* event) {
  if (!context_.sink) return;
  const Gtk::Allocation a = get_allocation();
  MouseEvent e;
  e.type = type;
  e.button = static_cast<int>(event->button);
  e.x = a.get_x() + static_cast<int>(event->x);
  e.y = a.get_y() + static_cast<int>(event->y);
  e.root_x = event->x_root;
  e.root_y = event->y_root;
  e.time = event->time;
  context_.sink->on_mouse("", e);
}

EdgeStrips::EdgeStrips(Gtk::Fixed& surface, const ViewContext& context) : surface_(surface) {
  for (auto& strip : strips_) {
    strip = std::make_unique<EdgeStrip>(context);
    surface_.put(*strip, 0, 0);
  }
}

void EdgeStrips::place(int width, int height, bool shown) {
  const bool visible = shown && width > 0 && height > 0;
  const Placed now{visible ? width : 0, visible ? height : 0};
  if (now == placed_) return;
  placed_ = now;
  const std::array<Rect, 4> band = edge_band(width, height);
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    EdgeStrip& strip = *strips_[i];
    if (visible) {
      strip.set_window_size(width, height);
      surface_.move(strip, band[i].left, band[i].top);
      strip.set_size_request(band[i].width, band[i].height);
    }
    strip.set_visible(visible);
  }
  raise();
}

void EdgeStrips::raise() {
  for (auto& strip : strips_) strip->raise();
}

}  // namespace morvel
