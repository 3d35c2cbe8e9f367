#pragma once
#include <functional>
#include <memory>

#include "program/mpris_service.h"
#include "parts/app/media_remote.h"
#include "parts/app/screen_awake.h"
#include "adapters/linux/dbus_screen_saver.h"
#include "adapters/linux/desktop_tray.h"
#include "parts/shell/menu_model.h"
#include "views/shell/popup_menu.h"

namespace morvel {

class MpvPlayer;

// The window's place on the desktop beyond its own frame: the remote
// controls on the session bus (media keys, sound applets, playerctl), the
// screen kept awake while a video plays, and the main menu of a status
// notifier tray. update() follows the model after every change of it.
class DesktopCitizen {
public:
  struct Deps {
    MediaRemote::Deps remote;
    const MenuModel& menus;     // the main menu, as the tray shows it
    const MpvPlayer& player;    // whether the item shows a picture
    DesktopTray& tray;
    PopupMenu& popup;           // builds the tray's menu
    std::function<void()> after_command;
  };
  explicit DesktopCitizen(Deps deps);
  ~DesktopCitizen() { tray_.on_menu_wanted({}); }
  DesktopCitizen(const DesktopCitizen&) = delete;
  DesktopCitizen& operator=(const DesktopCitizen&) = delete;

  void update();
  // A media key of the keyboard, as the desktop's bridge would send it: true
  // when it was one.
  bool media_key(Key key) { return remote_.media_key(key); }

private:
  void give_tray_menu();

  const MenuModel& menus_;
  const MpvPlayer& player_;
  DesktopTray& tray_;
  PopupMenu& popup_;
  MediaRemote remote_;
  DbusScreenSaver screen_saver_;
  ScreenAwake awake_;
  MprisService mpris_;
  MenuItem tray_menu_;
  bool tray_menu_set_ = false;
};

}  // namespace morvel
