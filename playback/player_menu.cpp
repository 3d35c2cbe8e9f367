/*
 * Dispatches items of the "qvod_m" menu by name. Transport items go to bo_but_Click with their
 * number. Picture and channel items set the player's mode and leave only that item checked. The
 * remaining known names go to the episode choices or the compact toggle. A right click on Lqvod
 * always opens the menu, while adp and bo_ad open it only once the player has a URL.
 */
#include "playback/player_menu.h"

#include <array>

#include "playback/mouse_buttons.h"
#include "shell/menu_model.h"

namespace morvel {

namespace {

constexpr const char* kMenu = "qvod_m";

struct ModeItem {
  const char* name;
  int number;   // the mode passed to the player, or the transport command
};
// Picture modes in menu order; the channel modes skip 3.
constexpr std::array<ModeItem, 5> kPictureItems{
    {{"q_la", 0}, {"q_suo", 1}, {"q_43", 2}, {"q_54", 3}, {"q_169", 4}}};
constexpr std::array<ModeItem, 5> kChannelItems{
    {{"q_shun", 0}, {"q_szuo", 1}, {"q_syou", 2}, {"q_szuoq", 4}, {"q_syouq", 5}}};
constexpr std::array<ModeItem, 4> kTransportItems{
    {{"q_bo", 0}, {"q_stop", 1}, {"q_yin", 2}, {"q_quan", 3}}};

// This is a linear search by exact name, returning nullptr when nothing matches, which lets click
// fall through to the next table.
const ModeItem* find(const auto& items, const std::string& name) {
  for (const ModeItem& it : items) {
    if (name == it.name) return &it;
  }
  return nullptr;
}

}  // namespace

PlayerMenu::PlayerMenu(WindowParts& parts, Episodes& episodes)
    : parts_(parts), episodes_(episodes) {}

bool PlayerMenu::click(const std::string& item) {
  // The tables are tried in this order, then the fixed names; an unknown name returns false so the
  // caller can handle it elsewhere.
  if (const ModeItem* it = find(kTransportItems, item)) {
    parts_.transport->bo_but_Click(it->number);
  } else if (const ModeItem* picture = find(kPictureItems, item)) {
    parts_.player->set_picture(picture->number);
    // The check mark moves to the chosen item within its group.
    parts_.menus->check_only(item);
  } else if (const ModeItem* channel = find(kChannelItems, item)) {
    parts_.player->set_channel(channel->number);
    parts_.menus->check_only(item);
  } else if (item == "kaiqi") {
    episodes_.kaiqi_Click();
  } else if (item == "q_wu") {
    episodes_.q_wu_Click();
  } else if (item == "q_jing") {
    toggle_compact();
  } else {
    return false;
  }
  return true;
}

void PlayerMenu::toggle_compact() {
  MenuItem& item = parts_.menus->item("q_jing");
  // The caption holds the toggle's state. "精简模式" means compact mode is off, so a click enters it
  // through npc_Click(3); any other caption leaves it through jbi_Click.
  if (item.caption == "精简模式") {
    item.caption = "退出精简";
    parts_.window->npc_Click(3);
  } else {
    item.caption = "精简模式";
    parts_.window->jbi_Click();
  }
}

void PlayerMenu::popup_when_loaded() {
  // An empty URL means nothing is loaded, so no menu appears.
  if (!parts_.player->url().empty()) parts_.window->popup_menu(kMenu);
}

void PlayerMenu::Lqvod_MouseDown(int button) {
  if (button == kRightButton) parts_.window->popup_menu(kMenu);
}

void PlayerMenu::adp_MouseDown(int button) {
  // A left click does what the q_bo item does, passing 0 to bo_but_Click; other buttons do nothing
  // here.
  if (button == kLeftButton) parts_.transport->bo_but_Click(0);
  else if (button == kRightButton) popup_when_loaded();
}

void PlayerMenu::bo_ad_MouseDown(int button) {
  if (button == kRightButton) popup_when_loaded();
}

}  // namespace morvel
