#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contracts/menu_owner.h"

namespace morvel {

// Where the items of the program's menus go: the menu model names the part
// that owns each item of the main menu (also the tray's), the player's menu,
// the catalog's and the lists' menus, where it declares the item. The player's track items, made afresh at each
// popup, are routed by their form ("subtitle_ID", "audio_ID"). A click on an
// item without an owner, or one its owner does not take, is a wiring fault: it
// is reported, never dropped unnoticed (tests hold every menu item to an owner).
class MenuRoutes {
public:
  // Runs an item at its owner; false when the owner does not take it.
  using Handler = std::function<bool(const std::string& item)>;
  using Warn = std::function<void(const std::string& message)>;

  MenuRoutes(std::map<MenuOwner, Handler> owners, Warn warn);

  // The owner of an item; none for an unknown name (separators and submenu
  // heads are never clicked and have none).
  static std::optional<MenuOwner> owner(const std::string& item);
  // The items the table gives an owner (track items aside).
  static std::vector<std::string> items_of(MenuOwner owner);

  // Runs the item at its owner. False, and a warning, when the item has no
  // owner or its owner did not take it.
  bool dispatch(const std::string& item) const;

private:
  std::map<MenuOwner, Handler> owners_;
  Warn warn_;
};

}  // namespace morvel
