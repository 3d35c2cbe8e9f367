#pragma once
#include <optional>
#include <string>
#include <vector>

#include "contracts/menu_owner.h"

namespace morvel {

// One item of the program's popup menus; a separator is an item marked
// `separator`, with no caption.
struct MenuItem {
  std::string name;
  std::string caption;
  bool checked = false;
  bool visible = true;
  std::vector<MenuItem> items;  // a submenu when not empty
  bool separator = false;
  // The part a click on the item goes to (none: separators, submenu heads and
  // the hidden adjustment items, which are never clicked).
  std::optional<MenuOwner> owner;

  bool operator==(const MenuItem&) const = default;
};

// The program's popup menus: the main menu "main", the catalog menu "catalog",
// the list entry menu "list_entry", the list menu "list" and the player menu
// "player". Captions and checks live here for the run; nothing is stored.
class MenuModel {
public:
  MenuModel();

  const MenuItem& menu(const std::string& name) const;
  // Any item of any menu by its name; throws std::out_of_range when unknown.
  MenuItem& item(const std::string& name);
  const MenuItem& item(const std::string& name) const;
  // Checks one item of its submenu and clears the others of the same submenu.
  void check_only(const std::string& name);
  // The owner of a clickable item, as the model declares it.
  std::optional<MenuOwner> owner_of(const std::string& name) const;
  // The clickable items of an owner, in menu order.
  std::vector<std::string> items_of(MenuOwner owner) const;

private:
  std::vector<MenuItem> menus_;
};

}  // namespace morvel
