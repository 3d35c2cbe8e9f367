#pragma once
#include <glibmm/main.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/image.h>
#include <gtkmm/window.h>

#include <memory>

#include "adapters/linux/browser_pane.h"
#include "parts/services/floating_window.h"

namespace morvel {

// The popup and the recommendation window on screen: a borderless window kept
// above the others that never takes the focus, holding a web pane and, over
// it, the shared close picture.
class GtkFloatingWindow : public FloatingWindow {
public:
  explicit GtkFloatingWindow(std::unique_ptr<BrowserPane> pane);
  ~GtkFloatingWindow() override;
  GtkFloatingWindow(const GtkFloatingWindow&) = delete;
  GtkFloatingWindow& operator=(const GtkFloatingWindow&) = delete;

  WebPane& pane() override { return *pane_; }
  Rect work_area() const override;
  int close_picture_width() const override;
  void place(const Rect& window) override;
  void place_pane(const Rect& pane) override;
  void place_close_picture(int left, int top) override;
  void show_close_picture(bool shown) override;
  void on_close_picture_click(std::function<void()> handler) override;
  void set_visible(bool shown) override;
  void close() override;
  void run_until_closed() override;

  Gtk::Window& window() { return window_; }
  Gtk::Widget& close_picture() { return picture_box_; }

private:
  Gtk::Window window_;
  Gtk::Fixed fixed_;
  Gtk::EventBox picture_box_;
  Gtk::Image picture_;
  // Goes first, taking its view out of the window.
  std::unique_ptr<BrowserPane> pane_;
  std::function<void()> on_picture_click_;
  Rect place_;
  Glib::RefPtr<Glib::MainLoop> loop_;
  bool closed_ = false;
};

}  // namespace morvel
