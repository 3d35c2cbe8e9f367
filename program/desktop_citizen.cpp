#include "program/desktop_citizen.h"

#include <gtkmm/menu.h>

#include "adapters/linux/mpv_player.h"

namespace morvel {

DesktopCitizen::DesktopCitizen(Deps deps)
    : menus_(deps.menus),
      player_(deps.player),
      tray_(deps.tray),
      popup_(deps.popup),
      remote_(deps.remote),
      awake_(screen_saver_),
      mpris_(remote_, [this] { return player_.has_video(); },
             [this] { return player_.full_screen(); }, std::move(deps.after_command)) {
  // A status notifier made for a panel that appeared later has no menu yet.
  tray_.on_menu_wanted([this] {
    tray_menu_set_ = false;
    give_tray_menu();
  });
}

void DesktopCitizen::update() {
  const RemoteStatus& now = mpris_.update();
  awake_.want(now.keeps_screen_awake);
  give_tray_menu();
}

void DesktopCitizen::give_tray_menu() {
  // A status notifier's host shows the menu as given: give it anew whenever
  // a caption or a check of the main menu changed.
  if (!tray_.wants_menu()) return;
  const MenuItem& main_menu = menus_.menu("main");
  if (!tray_menu_set_ || !(main_menu == tray_menu_)) {
    tray_menu_ = main_menu;
    tray_menu_set_ = true;
    tray_.set_menu(popup_.build(main_menu)->gobj());
  }
}

}  // namespace morvel
