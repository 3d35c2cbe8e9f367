/*
 * Builds GTK menus from the menu model and hands the name of a chosen item to on_item_. popup
 * rebuilds and replaces menu_ on each call, which destroys the previous menu widget.
 */
#include "views/shell/popup_menu.h"

#include <gtkmm/checkmenuitem.h>
#include <gdkmm/seat.h>
#include <gtkmm/separatormenuitem.h>

#include "common/utf.h"
namespace morvel {

PopupMenu::PopupMenu(Gtk::Window& window, std::function<void(const std::string&)> on_item)
    : window_(window), on_item_(std::move(on_item)) {}

void PopupMenu::popup(const MenuItem& menu, std::optional<Point> at) {
  menu_ = std::make_unique<Gtk::Menu>();
  fill(*menu_, menu);
  menu_->show_all();
  // GTK returns a copy of the event being handled, or null outside a handler; the copy is freed at
  // the end.
  GdkEvent* current = gtk_get_current_event();
  const bool pointer_event = current && (current->type == GDK_BUTTON_PRESS ||
                                         current->type == GDK_BUTTON_RELEASE);
  auto window = window_.get_visible() ? window_.get_window() : Glib::RefPtr<Gdk::Window>();
  // An explicit point, or no button event to anchor on, places the menu at a rectangle of the
  // window; a hidden window, or a button event with no point, uses popup_at_pointer instead.
  if (window && (at || !pointer_event)) {
    Gdk::Rectangle place;
    if (at) {
      place = Gdk::Rectangle(at->x, at->y, 1, 1);
    } else {
      // Where the pointer is now, over the window.
      int x = 0, y = 0;
      Gdk::ModifierType mask;
      auto pointer = window->get_display()->get_default_seat()->get_pointer();
      window->get_device_position(pointer, x, y, mask);
      place = Gdk::Rectangle(x, y, 1, 1);
    }
    // Outside an event handler the menu still needs a pointer event to know
    // its device: one made here for the pointer, now.
    GdkEvent* trigger = current;
    if (!trigger) {
      trigger = gdk_event_new(GDK_BUTTON_PRESS);
      // The window is referenced here because gdk_event_free releases the event's window along
      // with the event.
      trigger->button.window = GDK_WINDOW(g_object_ref(window->gobj()));
      trigger->button.button = 3;
      trigger->button.time = GDK_CURRENT_TIME;
      trigger->button.x = place.get_x();
      trigger->button.y = place.get_y();
      gdk_event_set_device(trigger, gdk_seat_get_pointer(gdk_display_get_default_seat(
                                        gdk_window_get_display(window->gobj()))));
    }
    menu_->popup_at_rect(window, place, Gdk::GRAVITY_NORTH_WEST, Gdk::GRAVITY_NORTH_WEST,
                         trigger);
    // Only the event made here is freed at this point; the current event is freed once below.
    if (trigger != current) gdk_event_free(trigger);
  } else {
    menu_->popup_at_pointer(current);
  }
  if (current) gdk_event_free(current);
}

Gtk::Menu* PopupMenu::build(const MenuItem& menu) {
  auto* widget = Gtk::manage(new Gtk::Menu());
  fill(*widget, menu);
  return widget;
}

void PopupMenu::fill(Gtk::Menu& menu, const MenuItem& model) {
  for (const MenuItem& item : model.items) {
    // Hidden items are left out, and an item that is not checked shows no check at all.
    if (!item.visible) continue;
    if (item.separator) {
      menu.append(*Gtk::manage(new Gtk::SeparatorMenuItem()));
      continue;
    }
    Gtk::MenuItem* entry = nullptr;
    if (item.checked) {
      auto* check = Gtk::manage(new Gtk::CheckMenuItem(valid_utf8(item.caption)));
      check->set_active(true);
      // Checked items draw as an active radio mark.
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
      // The name is copied into the handler; this is captured too, so the PopupMenu must outlive
      // every menu it fills, including those from build.
      const std::string name = item.name;
      entry->signal_activate().connect([this, name] { on_item_(name); });
    }
    menu.append(*entry);
  }
}

}  // namespace morvel
