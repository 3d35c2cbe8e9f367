/*
 * Builds the program's five popup menus once as a tree of MenuItem values and answers lookups on
 * that tree by item name. Small factories (leaf, inert, sep, sub, hidden) fill the aggregate in
 * its field order. Lookups walk the tree depth first, a menu's head before its items, so the first
 * item with a given name wins and names are expected to be unique across all menus. Checks change
 * in place through item and check_only and last only for the run, while owner_of and items_of tell
 * which part handles a click.
 */
#include "parts/shell/menu_model.h"

#include <stdexcept>

namespace morvel {

namespace {

// A clickable item: visible, with no submenu, not a separator, and handled by `owner`.
MenuItem leaf(MenuOwner owner, std::string name, std::string caption, bool checked = false) {
  return MenuItem{std::move(name), std::move(caption), checked, true, {}, false, owner};
}
// An item shown but never clicked on its own (the hidden adjustments).
MenuItem inert(const char* name, const char* caption) {
  // With no owner, owner_of gives nullopt for it and items_of leaves it out.
  return MenuItem{name, caption, false, true, {}, false, std::nullopt};
}

// "1.5×" for 1.5.
std::string speed_caption(double rate) {
  // std::to_string writes six decimals, then the trailing zeros and a bare point are cut: 1.5
  // becomes "1.500000", then "1.5", then "1.5×", and 1.0 becomes "1.", then "1".
  std::string text = std::to_string(rate);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + "×";
}
MenuItem sep(const char* name) { return MenuItem{name, "", false, true, {}, true, std::nullopt}; }
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
  return MenuItem{name, caption, false, true, std::move(items), false, std::nullopt};
}
MenuItem hidden(MenuItem item) {
  item.visible = false;
  return item;
}

// Depth first, with an item before its own submenu, so on a duplicate name the earlier one in menu
// order is returned; nullptr when nothing matches.
MenuItem* find(std::vector<MenuItem>& items, const std::string& name) {
  for (MenuItem& it : items) {
    if (it.name == name) return &it;
    if (MenuItem* found = find(it.items, name)) return found;
  }
  return nullptr;
}

// Returns the item whose submenu holds the name. A top-level menu's own name yields nullptr, the
// same as an unknown name, because its parent is passed as nullptr.
MenuItem* parent_of(std::vector<MenuItem>& items, const std::string& name, MenuItem* parent) {
  for (MenuItem& it : items) {
    if (it.name == name) return parent;
    if (MenuItem* found = parent_of(it.items, name, &it)) return found;
  }
  return nullptr;
}

std::vector<MenuItem> speed_items() {
  std::vector<MenuItem> items;
  for (const double rate : kPlaybackSpeeds) {
    // Only the rate 1.0 starts checked.
    items.push_back(leaf(MenuOwner::Player, speed_item(rate), speed_caption(rate), rate == 1.0));
  }
  return items;
}

// Appends in the same pre-order as find, which is menu order.
void collect(const std::vector<MenuItem>& items, MenuOwner owner, std::vector<std::string>& out) {
  for (const MenuItem& it : items) {
    if (it.owner == owner) out.push_back(it.name);
    collect(it.items, owner, out);
  }
}

// Who each item goes to, short for the tables below.
constexpr MenuOwner P = MenuOwner::Player;
constexpr MenuOwner M = MenuOwner::MainMenu;
constexpr MenuOwner L = MenuOwner::Lists;
constexpr MenuOwner W = MenuOwner::Panes;

}  // namespace

// The menus are pushed in a fixed order, and every lookup searches them in that order.
MenuModel::MenuModel() {
  menus_.push_back(sub("main", "", {leaf(M, "settings", "软件设置"),
                                   sub("skins", "更换皮肤", {leaf(M, "skin_black", "黑色冷酷"),
                                                            leaf(M, "skin_blue", "蓝色经典")}),
                                   leaf(M, "about", "关于我们"), sep("main_separator"),
                                   leaf(W, "home_page", "官方主页"), leaf(M, "check_for_update", "升级检测"),
                                   leaf(M, "quit", "退出软件")}));
  menus_.push_back(sub("catalog", "", {leaf(W, "back", "后退"), leaf(W, "forward", "前进"), leaf(W, "reload", "刷新"),
                                      sep("catalog_separator"), leaf(W, "copy", "复制"), leaf(W, "paste", "粘贴"),
                                      leaf(W, "home", "主页")}));
  menus_.push_back(sub("list_entry", "", {leaf(W, "play_entry", "播放选定"), leaf(W, "delete_entry", "删除任务"),
                                    sep("entry_separator"), leaf(L, "delete_download", "删除下载")}));
  menus_.push_back(sub("list", "", {leaf(L, "clear_tasks", "删除任务列表"),
                                     leaf(L, "download_folder", "管理下载文件")}));
  menus_.push_back(sub(
      "player", "",
      {leaf(P, "play_pause", "播放/暂停(空格)"), leaf(P, "stop", "停止"), leaf(P, "full_screen", "全屏"),
       leaf(P, "mute", "静音"), sep("player_separator"),
       sub("frame", "视频框架",
           {leaf(P, "stretch", "拉伸以适合窗口"), leaf(P, "fit", "缩放以适合窗口", true),
            leaf(P, "aspect_4_3", "4:3"), leaf(P, "aspect_5_4", "5:4"), leaf(P, "aspect_16_9", "16:9")}),
       sub("channels", "声道调节",
           {leaf(P, "stereo", "混合声道", true), leaf(P, "left_channel", "左声道"), leaf(P, "right_channel", "右声道"),
            leaf(P, "left_to_both", "左声道扩展至全部"), leaf(P, "right_to_both", "右声道扩展至全部")}),
       // Filled with the open item's tracks when the menu pops up.
       sub("subtitles", "字幕", {leaf(P, "subtitle_off", "关闭", true)}),
       sub("audio_tracks", "音轨", {leaf(P, "audio_off", "关闭", true)}),
       // The playback speed (also the desktop's Rate).
       sub("speed", "播放速度", speed_items()),
       hidden(sep("adjust_separator")), hidden(inert("video_adjust", "视频调节")),
       hidden(inert("audio_adjust", "音频调节")), hidden(inert("equalizer", "音效均衡")),
       sep("end_separator"),
       sub("at_end", "播放完后", {leaf(P, "power_off", "自动关机"), leaf(P, "do_nothing", "无操作", true)}),
       leaf(P, "compact", "精简模式")}));
}

// Not limited to the top-level menus: any item name is accepted, and an unknown one throws.
const MenuItem& MenuModel::menu(const std::string& name) const { return item(name); }

MenuItem& MenuModel::item(const std::string& name) {
  if (MenuItem* found = find(menus_, name)) return *found;
  throw std::out_of_range("no menu item " + name);
}

const MenuItem& MenuModel::item(const std::string& name) const {
  // The const overload reuses the non-const search, which changes nothing.
  return const_cast<MenuModel*>(this)->item(name);
}

void MenuModel::check_only(const std::string& name) {
  // Throws for an unknown name and also for a top-level menu, which has no parent. Every sibling
  // is rewritten, separators included, so after check_only("aspect_16_9") only that item of
  // "frame" is checked and "fit" is cleared.
  MenuItem* parent = parent_of(menus_, name, nullptr);
  if (!parent) throw std::out_of_range("no menu item " + name);
  for (MenuItem& it : parent->items) it.checked = it.name == name;
}

}  // namespace morvel

namespace morvel {

std::optional<MenuOwner> MenuModel::owner_of(const std::string& name) const {
  // Unlike item, an unknown name gives nullopt instead of throwing.
  const MenuItem* found = find(const_cast<MenuModel*>(this)->menus_, name);
  return found ? found->owner : std::nullopt;
}

std::vector<std::string> MenuModel::items_of(MenuOwner owner) const {
  std::vector<std::string> items;
  collect(menus_, owner, items);
  return items;
}

}  // namespace morvel
