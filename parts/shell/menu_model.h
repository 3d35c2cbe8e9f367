#pragma once
#include <string>
#include <vector>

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

private:
  std::vector<MenuItem> menus_;
};

}  // namespace morvel
