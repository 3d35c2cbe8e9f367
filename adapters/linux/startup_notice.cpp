#include "adapters/linux/startup_notice.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace morvel {

void complete_startup_notice(GtkWindow* window, const std::string& startup_id,
                             const std::string& activation_token) {
  bool wayland = false;
#ifdef GDK_WINDOWING_WAYLAND
  wayland = GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
#endif
  const std::string& preferred = wayland ? activation_token : startup_id;
  const std::string& id = preferred.empty() ? (wayland ? startup_id : activation_token) : preferred;
  if (id.empty()) return;
  // On a mapped window this also ends the notification; a window still
  // hidden (in the tray) ends it here instead.
  gtk_window_set_startup_id(window, id.c_str());
  if (!gtk_widget_get_mapped(GTK_WIDGET(window))) gdk_notify_startup_complete_with_id(id.c_str());
}

}  // namespace morvel
