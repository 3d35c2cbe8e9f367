/*
 * Shows the program's tray icon on a Linux desktop in one of two ways. When a
 * StatusNotifierWatcher owns its name on the session bus, an AppIndicator is used, whose host runs
 * in another process; otherwise status_icon_ is used. add makes the choice, and set_tip, available
 * and remove then follow whichever one is in use. The indicator's host opens a menu instead of
 * passing on clicks, so set_menu puts a show/hide item first and makes it the secondary-activation
 * target, and that item runs the stored left-click handler.
 */
#include "platform/linux/desktop_tray.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

namespace morvel {

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";

// Asks the bus daemon whether any process owns the watcher's name, waiting up to 1000 ms; no bus,
// a failed call or a time-out all count as no watcher.
bool watcher_on_bus() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", kWatcher), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned;
}

// The program's own icon when the toolkit finds it (installed, or in the
// folder given by use_icon_folder); a generic one otherwise.
std::string icon_name() {
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  return theme && gtk_icon_theme_has_icon(theme, "morvel") ? "morvel" : "video-x-generic";
}

}  // namespace

DesktopTray::DesktopTray() = default;

void DesktopTray::use_icon_folder(const std::string& folder) {
  if (folder.empty()) return;
  icon_folder_ = folder;
  if (GtkIconTheme* theme = gtk_icon_theme_get_default()) {
    gtk_icon_theme_append_search_path(theme, folder.c_str());
  }
}

DesktopTray::~DesktopTray() { remove(); }

void DesktopTray::add(const std::string& tooltip) {
  if (indicator_) return;
  const std::string icon = icon_name();
  status_icon_.set_icon_name(icon);
  // Without a watcher the fallback icon takes over and indicator_ stays null, which the later
  // calls check.
  if (!watcher_on_bus()) {
    status_icon_.add(tooltip);
    return;
  }
  indicator_ = app_indicator_new("morvel", icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  // The host runs in another process: it learns where an icon that is not
  // installed lives.
  if (!icon_folder_.empty()) app_indicator_set_icon_theme_path(indicator_, icon_folder_.c_str());
  // connected_ stays false until the host reports a connection, so available() returns false until
  // then.
  g_signal_connect(indicator_, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED,
                   G_CALLBACK(&DesktopTray::connection_changed), this);
  app_indicator_set_title(indicator_, tooltip.c_str());
  // The host shows nothing without a menu: until the program gives its own,
  // the left click's action alone.
  set_menu(GTK_MENU(gtk_menu_new()));
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
}

void DesktopTray::remove() {
  status_icon_.remove();
  if (!indicator_) return;
  // Handlers are disconnected first, so no connection-changed signal reaches this tray once it has
  // let go of the indicator.
  g_signal_handlers_disconnect_by_data(indicator_, this);
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
  g_object_unref(indicator_);
  indicator_ = nullptr;
  connected_ = false;
}

void DesktopTray::set_tip(const std::string& tooltip) {
  if (indicator_) app_indicator_set_title(indicator_, tooltip.c_str());
  status_icon_.set_tip(tooltip);
}

void DesktopTray::balloon(const std::string& title, const std::string& text) {
  status_icon_.balloon(title, text);
}

bool DesktopTray::available() const {
  return indicator_ ? connected_ : status_icon_.available();
}

void DesktopTray::on_left_click(std::function<void()> handler) {
  // A copy is kept for show_hide: with the indicator, the action comes as the show/hide item's
  // activation rather than through status_icon_.
  left_ = handler;
  status_icon_.on_left_click(std::move(handler));
}

void DesktopTray::on_right_click(std::function<void()> handler) {
  status_icon_.on_right_click(std::move(handler));
}

void DesktopTray::set_menu(GtkMenu* menu) {
  if (!indicator_) return;
  // The old menu goes with its first item: let go of that item before.
  app_indicator_set_secondary_activate_target(indicator_, nullptr);
  GtkWidget* first = gtk_menu_item_new_with_label(kShowHideItem);
  g_signal_connect(first, "activate", G_CALLBACK(&DesktopTray::show_hide), this);
  gtk_menu_shell_prepend(GTK_MENU_SHELL(menu), first);
  gtk_widget_show_all(GTK_WIDGET(menu));
  app_indicator_set_menu(indicator_, menu);
  // This is set after the new menu, so the target is an item of the menu now shown.
  app_indicator_set_secondary_activate_target(indicator_, first);
}

void DesktopTray::connection_changed(AppIndicator*, int connected, void* self) {
  // Any nonzero value counts as connected.
  static_cast<DesktopTray*>(self)->connected_ = connected != 0;
}

void DesktopTray::show_hide(GtkWidget*, void* self) {
  auto* tray = static_cast<DesktopTray*>(self);
  if (tray->left_) tray->left_();
}

}  // namespace morvel
