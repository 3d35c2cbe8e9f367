/*
 * Turns a menu model into GTK menus: popup shows a fresh menu at the pointer and keeps it alive in
 * menu_, build hands a floating copy to its caller, and both fill it recursively so that each leaf
 * sends its name to on_item_.
 */
#include "shell/view/popup_menu.h"

#include <gtkmm/checkmenuitem.h>
#include <gtkmm/separatormenuitem.h>

#include "common/utf.h"
namespace morvel {

PopupMenu::PopupMenu(std::function<void(const std::string&)> on_item)
    : on_item_(std::move(on_item)) {}

void PopupMenu::popup(const MenuItem& menu, const GdkEvent* trigger) {
  // Replacing menu_ destroys the menu shown before, while the new one stays owned here for as long
  // as it is shown.
  menu_ = std::make_unique<Gtk::Menu>();
  fill(*menu_, menu);
  menu_->show_all();
  menu_->popup_at_pointer(trigger);
}

Gtk::Menu* PopupMenu::build(const MenuItem& menu) {
  auto* widget = Gtk::manage(new Gtk::Menu());
  fill(*widget, menu);
  return widget;
}

void PopupMenu::fill(Gtk::Menu& menu, const MenuItem& model) {
  for (const MenuItem& item : model.items) {
    if (!item.visible) continue;
    if (item.caption == "-") {
      menu.append(*Gtk::manage(new Gtk::SeparatorMenuItem()));
      continue;
    }
    Gtk::MenuItem* entry = nullptr;
    if (item.checked) {
      auto* check = Gtk::manage(new Gtk::CheckMenuItem(valid_utf8(item.caption)));
      check->set_active(true);
      check->set_draw_as_radio(true);
      entry = check;
    } else {
      entry = Gtk::manage(new Gtk::MenuItem(valid_utf8(item.caption)));
    }
    if (!item.items.empty()) {
      auto* sub = Gtk::manage(new Gtk::Menu());
      fill(*sub, item);
      entry->set_submenu(*sub);
    } else {
      const std::string name = item.name;
      // The lambda holds its own copy of the name, so it does not refer back into the model after
      // fill returns.
      entry->signal_activate().connect([this, name] { on_item_(name); });
    }
    menu.append(*entry);
  }
}

}  // namespace morvel
