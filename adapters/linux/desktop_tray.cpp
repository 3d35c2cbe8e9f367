#include "adapters/linux/desktop_tray.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

namespace morvel {

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";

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
  if (added_) return;
  added_ = true;
  tooltip_ = tooltip;
  const std::string icon = icon_name();
  status_icon_.set_icon_name(icon);
  // Decided at once (the window asks available() soon after), then followed:
  // a watcher that appears later, or again after a restart, gets the item.
  if (watcher_on_bus()) {
    make_indicator();
  } else {
    status_icon_.add(tooltip);
  }
  watch_id_ = g_bus_watch_name(G_BUS_TYPE_SESSION, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
                               &DesktopTray::watcher_appeared, &DesktopTray::watcher_vanished,
                               this, nullptr);
}

void DesktopTray::make_indicator() {
  status_icon_.remove();
  const std::string icon = icon_name();
  indicator_ = app_indicator_new("morvel", icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  // The host runs in another process: it learns where an icon that is not
  // installed lives.
  if (!icon_folder_.empty()) app_indicator_set_icon_theme_path(indicator_, icon_folder_.c_str());
  g_signal_connect(indicator_, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED,
                   G_CALLBACK(&DesktopTray::connection_changed), this);
  app_indicator_set_title(indicator_, tooltip_.c_str());
  // The host shows nothing without a menu: until the program gives its own,
  // the left click's action alone.
  set_menu(GTK_MENU(gtk_menu_new()));
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
  registration_check_ = g_timeout_add_seconds(3, &DesktopTray::check_registered, this);
}

int DesktopTray::check_registered(void* self) {
  auto* tray = static_cast<DesktopTray*>(self);
  tray->registration_check_ = 0;
  constexpr int kTries = 3;
  if (tray->connected_ || !tray->indicator_ || tray->registration_tries_ >= kTries ||
      !watcher_on_bus()) {
    return G_SOURCE_REMOVE;
  }
  ++tray->registration_tries_;
  tray->drop_indicator();
  tray->make_indicator();
  if (tray->menu_wanted_) tray->menu_wanted_();
  return G_SOURCE_REMOVE;
}

void DesktopTray::drop_indicator() {
  if (registration_check_) g_source_remove(registration_check_);
  registration_check_ = 0;
  if (!indicator_) return;
  g_signal_handlers_disconnect_by_data(indicator_, this);
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
  g_object_unref(indicator_);
  indicator_ = nullptr;
  connected_ = false;
}

void DesktopTray::watcher_appeared(GDBusConnection*, const char*, const char*, void* self) {
  auto* tray = static_cast<DesktopTray*>(self);
  if (tray->indicator_) return;   // the one made at add()
  tray->registration_tries_ = 0;
  tray->make_indicator();
  if (tray->menu_wanted_) tray->menu_wanted_();
}

void DesktopTray::watcher_vanished(GDBusConnection*, const char*, void* self) {
  auto* tray = static_cast<DesktopTray*>(self);
  if (!tray->added_ || !tray->indicator_) return;
  // The panel went (it may be restarting): an older tray may take the icon
  // meanwhile, and the next watcher gets a new item.
  tray->drop_indicator();
  tray->status_icon_.add(tray->tooltip_);
}

void DesktopTray::remove() {
  if (watch_id_) g_bus_unwatch_name(watch_id_);
  watch_id_ = 0;
  added_ = false;
  status_icon_.remove();
  drop_indicator();
}

void DesktopTray::set_tip(const std::string& tooltip) {
  tooltip_ = tooltip;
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
  app_indicator_set_secondary_activate_target(indicator_, first);
}

void DesktopTray::connection_changed(AppIndicator*, int connected, void* self) {
  static_cast<DesktopTray*>(self)->connected_ = connected != 0;
}

void DesktopTray::show_hide(GtkWidget*, void* self) {
  auto* tray = static_cast<DesktopTray*>(self);
  if (tray->left_) tray->left_();
}

}  // namespace morvel
