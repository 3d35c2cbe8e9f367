/*
 * Implements FloatingWindow with GTK. The constructor builds a borderless notification window that
 * never takes focus, holding a Gtk::Fixed with the browser pane's view and the close picture's
 * event box over it. Callers position the window, the pane and the picture separately. set_visible
 * restores the last placed position. run_until_closed blocks in a nested main loop until close or
 * the destructor quits it, and closed_ stops any later showing.
 */
#include "views/services/floating_window_view.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>

#include <algorithm>

#include "views/shell/skin_images.h"

namespace morvel {

GtkFloatingWindow::GtkFloatingWindow(std::unique_ptr<BrowserPane> pane) : pane_(std::move(pane)) {
  window_.set_decorated(false);
  window_.set_keep_above(true);
  // Both focus settings let the window appear without taking the keyboard from the window the user
  // is in.
  window_.set_accept_focus(false);
  window_.set_focus_on_map(false);
  window_.set_skip_taskbar_hint(true);
  window_.set_skip_pager_hint(true);
  window_.set_type_hint(Gdk::WINDOW_TYPE_HINT_NOTIFICATION);
  window_.add(fixed_);

  Gtk::Widget& view = pane_->widget();
  fixed_.put(view, 0, 0);
  picture_.set(shared_image(SharedImage::CloseDark));
  picture_box_.add(picture_);
  // The event box needs its own GDK window to receive the release and to be raised above the page.
  picture_box_.set_visible_window(true);
  picture_box_.add_events(Gdk::BUTTON_RELEASE_MASK);
  // Added last, so it sits over the page.
  fixed_.put(picture_box_, 0, 0);
  picture_box_.signal_button_release_event().connect([this](GdkEventButton* e) {
    if (e->button == 1 && on_picture_click_) {
      // The call runs on a copy, so the handler may replace on_picture_click_ through
      // on_close_picture_click while it runs.
      const auto handler = on_picture_click_;
      handler();
    }
    // Returning true keeps every release on the picture from reaching the page beneath.
    return true;
  });
  picture_box_.signal_map().connect([this] {
    // Raised each time it maps, so it stays stacked above the page's view.
    if (auto w = picture_box_.get_window()) w->raise();
  });
  // A window-manager close goes through close(), and returning true stops GTK from destroying the
  // window; it is only hidden.
  window_.signal_delete_event().connect([this](GdkEventAny*) {
    close();
    return true;
  });
  // The picture box is not shown here, so it stays hidden until show_close_picture(true); the
  // window itself waits for set_visible.
  fixed_.show();
  view.show();
  picture_.show();
}

GtkFloatingWindow::~GtkFloatingWindow() {
  // Ends a run_until_closed still blocking, so it can return.
  if (loop_) loop_->quit();
}

// Uses the primary monitor, then the first monitor, and returns an empty Rect when there is
// neither.
Rect GtkFloatingWindow::work_area() const {
  auto display = Gdk::Display::get_default();
  auto monitor = display ? display->get_primary_monitor() : Glib::RefPtr<Gdk::Monitor>();
  if (!monitor && display && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
  if (!monitor) return {};
  Gdk::Rectangle work;
  monitor->get_workarea(work);
  return {work.get_x(), work.get_y(), work.get_width(), work.get_height()};
}

int GtkFloatingWindow::close_picture_width() const {
  const auto image = picture_.get_pixbuf();
  return image ? image->get_width() : 0;
}

void GtkFloatingWindow::place(const Rect& r) {
  // Kept so set_visible(true) can put the window back here.
  place_ = r;
  // A window has at least one pixel each way.
  window_.move(r.left, r.top);
  // Example: a 0×40 rect still gives a 1×40 window.
  window_.resize(std::max(r.width, 1), std::max(r.height, 1));
}

void GtkFloatingWindow::place_pane(const Rect& r) {
  Gtk::Widget& view = pane_->widget();
  fixed_.move(view, r.left, r.top);
  view.set_size_request(std::max(r.width, 1), std::max(r.height, 1));
}

void GtkFloatingWindow::place_close_picture(int left, int top) {
  fixed_.move(picture_box_, left, top);
}

void GtkFloatingWindow::show_close_picture(bool shown) { picture_box_.set_visible(shown); }

void GtkFloatingWindow::on_close_picture_click(std::function<void()> handler) {
  on_picture_click_ = std::move(handler);
}

void GtkFloatingWindow::set_visible(bool shown) {
  // Once closed, the window cannot be shown or hidden again.
  if (closed_) return;
  window_.set_visible(shown);
  // A window shown again goes back where it was hidden, not where it was
  // moved meanwhile.
  if (shown) window_.move(place_.left, place_.top);
}

void GtkFloatingWindow::close() {
  closed_ = true;
  window_.hide();
  if (loop_) loop_->quit();
}

void GtkFloatingWindow::run_until_closed() {
  // Returning at once avoids blocking on a loop that nothing would quit.
  if (closed_) return;
  loop_ = Glib::MainLoop::create();
  loop_->run();
  // Dropped so a later close or the destructor does not quit a finished loop.
  loop_.reset();
}

}  // namespace morvel
