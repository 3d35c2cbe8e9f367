#pragma once
#include <memory>
#include <string>

#include "adapters/linux/gtk_tray.h"
#include "ports/tray.h"

typedef struct _AppIndicator AppIndicator;
typedef struct _GtkMenu GtkMenu;
typedef struct _GtkWidget GtkWidget;
typedef struct _GDBusConnection GDBusConnection;

namespace morvel {

// The tray icon on any desktop: through a StatusNotifierItem (KDE Plasma,
// GNOME's AppIndicator extension, most current panels) while a
// StatusNotifierWatcher is on the session bus; otherwise the GTK status icon
// of the older notification areas. The watcher is followed after add(): a
// panel that starts later (or restarts) gets the item then. Balloons are
// desktop notifications either way.
//
// A status notifier has no clicks of its own: its host shows a menu. That
// menu (given with set_menu) then starts with the left click's action
// (`kShowHideItem`); the host's middle click runs that action too.
class DesktopTray : public Tray {
public:
  DesktopTray();
  ~DesktopTray() override;
  DesktopTray(const DesktopTray&) = delete;
  DesktopTray& operator=(const DesktopTray&) = delete;

  // A folder of icons in the desktop's theme layout holding the program's
  // own "morvel" icon, for a copy that is not installed; before add().
  void use_icon_folder(const std::string& folder);

  void add(const std::string& tooltip) override;
  void remove() override;
  void set_tip(const std::string& tooltip) override;
  void balloon(const std::string& title, const std::string& text) override;
  bool available() const override;
  void on_left_click(std::function<void()> handler) override;
  void on_right_click(std::function<void()> handler) override;

  // True while the icon is a status notifier, which needs its menu given.
  bool wants_menu() const { return indicator_ != nullptr; }
  // The menu the status notifier's host shows (the tray takes a reference);
  // a first item running the left click is put in front of it.
  void set_menu(GtkMenu* menu);
  // Runs when a status notifier was made anew (a watcher appeared): it needs
  // its menu given again.
  void on_menu_wanted(std::function<void()> handler) { menu_wanted_ = std::move(handler); }

private:
  static void connection_changed(AppIndicator*, int connected, void* self);
  static void show_hide(GtkWidget*, void* self);
  static void watcher_appeared(GDBusConnection*, const char*, const char*, void* self);
  static void watcher_vanished(GDBusConnection*, const char*, void* self);
  static int check_registered(void* self);
  void make_indicator();
  void drop_indicator();

  std::string icon_folder_;
  std::string tooltip_;
  bool added_ = false;
  unsigned watch_id_ = 0;
  std::function<void()> menu_wanted_;
  GtkTray status_icon_;
  AppIndicator* indicator_ = nullptr;
  bool connected_ = false;
  // A new item that has not reached the watcher in a while is made again
  // (a few times): the indicator library loses its registration when the
  // watcher appears before the library has its bus connection.
  unsigned registration_check_ = 0;
  int registration_tries_ = 0;
  std::function<void()> left_;
};

inline constexpr const char* kShowHideItem = "显示/隐藏";

}  // namespace morvel
