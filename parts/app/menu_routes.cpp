/*
 * Routes a clicked menu item to the handler of the part that owns it, looked up in a shared menu
 * model. The player's numbered track items are recognised by their form. Every failure to route
 * goes to the warning callback.
 */
#include "parts/app/menu_routes.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "parts/shell/menu_model.h"

namespace morvel {

namespace {

// The menus as the model declares them: every clickable item names its owner
// there, once.
const MenuModel& declared() {
  // Built once on first use and shared by every MenuRoutes.
  static const MenuModel model;
  return model;
}

// The player's track items: the prefix and the track's number.
bool is_track_item(const std::string& item) {
  for (const std::string prefix : {"subtitle_", "audio_"}) {
    // "audio_12" matches; "audio_" alone and "audio_1a" do not.
    if (item.size() <= prefix.size() || item.rfind(prefix, 0) != 0) continue;
    return std::all_of(item.begin() + static_cast<long>(prefix.size()), item.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
  }
  return false;
}

}  // namespace

MenuRoutes::MenuRoutes(std::map<MenuOwner, Handler> owners, Warn warn)
    : owners_(std::move(owners)), warn_(std::move(warn)) {}

std::optional<MenuOwner> MenuRoutes::owner(const std::string& item) {
  if (is_track_item(item)) return MenuOwner::Player;
  return declared().owner_of(item);
}

std::vector<std::string> MenuRoutes::items_of(MenuOwner owner) { return declared().items_of(owner); }

bool MenuRoutes::dispatch(const std::string& item) const {
  const std::optional<MenuOwner> to = owner(item);
  if (!to) {
    warn_("menu item \"" + item + "\" has no owner; it is ignored");
    return false;
  }
  const auto handler = owners_.find(*to);
  // An owner with no entry, an empty handler and a handler answering false all count as not taken.
  if (handler == owners_.end() || !handler->second || !handler->second(item)) {
    warn_("menu item \"" + item + "\" was not taken by its owner");
    return false;
  }
  return true;
}

}  // namespace morvel
