#pragma once
#include <gtkmm/window.h>

namespace morvel {

// Whether anything on this desktop can minimise the window: on X11 only a
// window manager can, and it names the states it handles on the root window.
bool desktop_can_minimize(Gtk::Window& window);

}  // namespace morvel
