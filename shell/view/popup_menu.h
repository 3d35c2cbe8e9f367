#pragma once
#include <gtkmm/menu.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/menu_model.h"

namespace morvel {

// Shows one of the program's menus at the pointer, built afresh from the menu
// model so that captions and checks are current; a chosen item is handed to
// on_item by its name.
class PopupMenu {
public:
  explicit PopupMenu(std::function<void(const std::string& item)> on_item);

  void popup(const MenuItem& menu, const GdkEvent* trigger);
  // The same menu as a new widget (floating: the first owner takes it), for
  // a tray whose host shows the menu itself.
  Gtk::Menu* build(const MenuItem& menu);

private:
  void fill(Gtk::Menu& menu, const MenuItem& model);

  std::function<void(const std::string&)> on_item_;
  std::unique_ptr<Gtk::Menu> menu_;
};

}  // namespace morvel
