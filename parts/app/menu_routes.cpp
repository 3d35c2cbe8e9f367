#include "parts/app/menu_routes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace morvel {

namespace {

struct Route {
  const char* item;
  MenuOwner owner;
};

constexpr MenuOwner P = MenuOwner::Player;
constexpr MenuOwner M = MenuOwner::MainMenu;
constexpr MenuOwner L = MenuOwner::Lists;
constexpr MenuOwner W = MenuOwner::Panes;

// Every item of every menu that can be clicked, by menu (parts/shell/menu_model.cpp;
// the hidden picture and sound adjustment items have no command and no owner).
constexpr std::array kRoutes{
    // "main", also the tray icon's menu.
    Route{"settings", M}, Route{"skin_black", M}, Route{"skin_blue", M}, Route{"about", M},
    Route{"home_page", W}, Route{"check_for_update", M}, Route{"quit", M},
    // "catalog".
    Route{"back", W}, Route{"forward", W}, Route{"reload", W}, Route{"copy", W},
    Route{"paste", W}, Route{"home", W},
    // "list_entry".
    Route{"play_entry", W}, Route{"delete_entry", W}, Route{"delete_download", L},
    // "list".
    Route{"clear_tasks", L}, Route{"download_folder", L},
    // "player".
    Route{"play_pause", P}, Route{"stop", P}, Route{"full_screen", P}, Route{"mute", P},
    Route{"stretch", P}, Route{"fit", P}, Route{"aspect_4_3", P}, Route{"aspect_5_4", P},
    Route{"aspect_16_9", P}, Route{"stereo", P}, Route{"left_channel", P},
    Route{"right_channel", P}, Route{"left_to_both", P}, Route{"right_to_both", P},
    Route{"subtitle_off", P}, Route{"audio_off", P}, Route{"speed_50", P},
    Route{"speed_75", P}, Route{"speed_100", P}, Route{"speed_125", P}, Route{"speed_150", P},
    Route{"speed_200", P}, Route{"power_off", P}, Route{"do_nothing", P}, Route{"compact", P},
};

// The player's track items: the prefix and the track's number.
bool is_track_item(const std::string& item) {
  for (const std::string prefix : {"subtitle_", "audio_"}) {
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
  for (const Route& r : kRoutes) {
    if (item == r.item) return r.owner;
  }
  if (is_track_item(item)) return MenuOwner::Player;
  return std::nullopt;
}

std::vector<std::string> MenuRoutes::items_of(MenuOwner owner) {
  std::vector<std::string> items;
  for (const Route& r : kRoutes) {
    if (r.owner == owner) items.emplace_back(r.item);
  }
  return items;
}

bool MenuRoutes::dispatch(const std::string& item) const {
  const std::optional<MenuOwner> to = owner(item);
  if (!to) {
    warn_("menu item \"" + item + "\" has no owner; it is ignored");
    return false;
  }
  const auto handler = owners_.find(*to);
  if (handler == owners_.end() || !handler->second || !handler->second(item)) {
    warn_("menu item \"" + item + "\" was not taken by its owner");
    return false;
  }
  return true;
}

}  // namespace morvel
