// Apart from the rest of the view: the X11 headers define macros (None,
// Success, ...) that clash with names of the program.
#include "views/shell/desktop_states.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace morvel {

bool desktop_can_minimize(Gtk::Window& window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = gtk_window_get_screen(window.gobj());
  if (screen && GDK_IS_X11_SCREEN(screen)) {
    return gdk_x11_screen_supports_net_wm_hint(
        screen, gdk_atom_intern_static_string("_NET_WM_STATE_HIDDEN"));
  }
#endif
  return true;
}

}  // namespace morvel
