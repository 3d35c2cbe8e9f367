#include "app/main/desktop_citizen.h"

#include <gtkmm/menu.h>

#include "platform/linux/mpv_player.h"

namespace morvel {

DesktopCitizen::DesktopCitizen(WindowParts& parts, HandOff& hand_off, KeyInput& keys,
                               VolumeInput& volume, const ShellHooks& hooks,
                               const MpvPlayer& player, DesktopTray& tray, PopupMenu& menus,
                               std::function<void()> after_command)
    : parts_(parts),
      player_(player),
      tray_(tray),
      menus_(menus),
      remote_(parts, hand_off, keys, volume, hooks),
      awake_(screen_saver_),
      mpris_(remote_, [this] { return player_.has_video(); }, std::move(after_command)) {}

void DesktopCitizen::update() {
  const RemoteStatus& now = mpris_.update();
  awake_.want(now.keeps_screen_awake);
  // A status notifier's host shows the menu as given: give it anew whenever
  // a caption or a check of the main menu changed.
  if (tray_.wants_menu()) {
    const MenuItem& main_menu = parts_.menus->menu("main");
    if (!tray_menu_set_ || !(main_menu == tray_menu_)) {
      tray_menu_ = main_menu;
      tray_menu_set_ = true;
      tray_.set_menu(menus_.build(main_menu)->gobj());
    }
  }
}

}  // namespace morvel
