#pragma once
#include <gtkmm/menu.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "parts/shell/menu_model.h"
#include "parts/shell/shell_hooks.h"

namespace morvel {

// Shows one of the program's menus, built afresh from the menu model so that
// captions and checks are current; a chosen item is handed to on_item by its
// name. Menus open at a point of the window, or at the pointer.
class PopupMenu {
public:
  PopupMenu(Gtk::Window& window, std::function<void(const std::string& item)> on_item);

  // at: a point inside the window (pixels); none: where the pointer is, also
  // when no pointer event is being handled (a page's right click is reported
  // after the press).
  void popup(const MenuItem& menu, std::optional<Point> at);
  bool showing() const { return menu_ && menu_->get_visible(); }
  // The same menu as a new widget (floating: the first owner takes it), for
  // a tray whose host shows the menu itself.
  Gtk::Menu* build(const MenuItem& menu);

private:
  void fill(Gtk::Menu& menu, const MenuItem& model);

  Gtk::Window& window_;
  std::function<void(const std::string&)> on_item_;
  std::unique_ptr<Gtk::Menu> menu_;
};

}  // namespace morvel
