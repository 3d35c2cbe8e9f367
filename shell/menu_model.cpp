#include "shell/menu_model.h"

#include <stdexcept>

namespace morvel {

namespace {

// Items are visible by default and have no children; a separator is an item captioned "-".
MenuItem leaf(const char* name, const char* caption, bool checked = false) {
  return MenuItem{name, caption, checked, true, {}};
}
MenuItem sep(const char* name) { return MenuItem{name, "-", false, true, {}}; }
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
  return MenuItem{name, caption, false, true, std::move(items)};
}
MenuItem hidden(MenuItem item) {
  item.visible = false;
  return item;
}

// Searches depth-first in tree order across all menus, so when a name appears twice the first
// occurrence wins.
MenuItem* find(std::vector<MenuItem>& items, const std::string& name) {
  for (MenuItem& it : items) {
    if (it.name == name) return &it;
    if (MenuItem* found = find(it.items, name)) return found;
  }
  return nullptr;
}

// Returns the item whose children hold name. A top-level menu has no parent, so it yields nullptr
// exactly like an unknown name.
MenuItem* parent_of(std::vector<MenuItem>& items, const std::string& name, MenuItem* parent) {
  for (MenuItem& it : items) {
    if (it.name == name) return parent;
    if (MenuItem* found = parent_of(it.items, name, &it)) return found;
  }
  return nullptr;
}

}  // namespace

// Builds five top-level menus, each a nameless submenu that holds its items by name.
MenuModel::MenuModel() {
  menus_.push_back(sub("r_m", "", {leaf("shezhi", "软件设置"),
                                   sub("pifu", "更换皮肤", {leaf("green", "黑色冷酷"),
                                                            leaf("blue", "蓝色经典")}),
                                   leaf("about", "关于我们"), sep("aa12"),
                                   leaf("guanf", "官方主页"), leaf("check_for_update", "升级检测"),
                                   leaf("qsoft", "退出软件")}));
  menus_.push_back(sub("myMenu", "", {leaf("ht", "后退"), leaf("qj", "前进"), leaf("sx", "刷新"),
                                      sep("sss"), leaf("fz", "复制"), leaf("zt", "粘贴"),
                                      leaf("zy", "主页")}));
  menus_.push_back(sub("webc", "", {leaf("c_f", "播放选定"), leaf("c_shan", "删除任务"),
                                    sep("ttbn"), leaf("c_shan2", "删除下载")}));
  menus_.push_back(sub("c_fie", "", {leaf("renwub", "删除任务列表"),
                                     leaf("wenjianb", "管理下载文件")}));
  // The player menu starts with one checked item in each choice group: q_suo, q_shun and q_wu.
  // Four of its items are built hidden.
  menus_.push_back(sub(
      "qvod_m", "",
      {leaf("q_bo", "播放/暂停(空格)"), leaf("q_stop", "停止"), leaf("q_quan", "全屏"),
       leaf("q_yin", "静音"), sep("q_xx"),
       sub("q_kuang", "视频框架",
           {leaf("q_la", "拉伸以适合窗口"), leaf("q_suo", "缩放以适合窗口", true),
            leaf("q_43", "4:3"), leaf("q_54", "5:4"), leaf("q_169", "16:9")}),
       sub("q_shengdao", "声道调节",
           {leaf("q_shun", "混合声道", true), leaf("q_szuo", "左声道"), leaf("q_syou", "右声道"),
            leaf("q_szuoq", "左声道扩展至全部"), leaf("q_syouq", "右声道扩展至全部")}),
       hidden(sep("q_yy")), hidden(leaf("q_tiao", "视频调节")),
       hidden(leaf("q_yinpin", "音频调节")), hidden(leaf("q_yinxiao", "音效均衡")),
       sep("qvod_zz"),
       sub("q_wan", "播放完后", {leaf("kaiqi", "自动关机"), leaf("q_wu", "无操作", true)}),
       leaf("q_jing", "精简模式")}));
}

// Finds a name at any depth, not only among the top-level menus.
const MenuItem& MenuModel::menu(const std::string& name) const { return item(name); }

MenuItem& MenuModel::item(const std::string& name) {
  if (MenuItem* found = find(menus_, name)) return *found;
  throw std::out_of_range("no menu item " + name);
}

const MenuItem& MenuModel::item(const std::string& name) const {
  // Reuses the non-const search. It changes nothing, so the const_cast does not alter the model.
  return const_cast<MenuModel*>(this)->item(name);
}

// Throws out_of_range for unknown names, and also for top-level menus, which have no parent.
void MenuModel::check_only(const std::string& name) {
  MenuItem* parent = parent_of(menus_, name, nullptr);
  if (!parent) throw std::out_of_range("no menu item " + name);
  // Radio-style checking within the submenu: check_only("q_43") unchecks q_la, q_suo, q_54 and
  // q_169 and checks q_43.
  for (MenuItem& it : parent->items) it.checked = it.name == name;
}

}  // namespace morvel
