#include "parts/shell/menu_model.h"

#include <stdexcept>

namespace morvel {

namespace {

MenuItem leaf(const char* name, const char* caption, bool checked = false) {
  return MenuItem{name, caption, checked, true, {}};
}
MenuItem sep(const char* name) { return MenuItem{name, "", false, true, {}, true}; }
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
  return MenuItem{name, caption, false, true, std::move(items)};
}
MenuItem hidden(MenuItem item) {
  item.visible = false;
  return item;
}

MenuItem* find(std::vector<MenuItem>& items, const std::string& name) {
  for (MenuItem& it : items) {
    if (it.name == name) return &it;
    if (MenuItem* found = find(it.items, name)) return found;
  }
  return nullptr;
}

MenuItem* parent_of(std::vector<MenuItem>& items, const std::string& name, MenuItem* parent) {
  for (MenuItem& it : items) {
    if (it.name == name) return parent;
    if (MenuItem* found = parent_of(it.items, name, &it)) return found;
  }
  return nullptr;
}

}  // namespace

MenuModel::MenuModel() {
  menus_.push_back(sub("main", "", {leaf("settings", "软件设置"),
                                   sub("skins", "更换皮肤", {leaf("skin_black", "黑色冷酷"),
                                                            leaf("skin_blue", "蓝色经典")}),
                                   leaf("about", "关于我们"), sep("main_separator"),
                                   leaf("home_page", "官方主页"), leaf("check_for_update", "升级检测"),
                                   leaf("quit", "退出软件")}));
  menus_.push_back(sub("catalog", "", {leaf("back", "后退"), leaf("forward", "前进"), leaf("reload", "刷新"),
                                      sep("catalog_separator"), leaf("copy", "复制"), leaf("paste", "粘贴"),
                                      leaf("home", "主页")}));
  menus_.push_back(sub("list_entry", "", {leaf("play_entry", "播放选定"), leaf("delete_entry", "删除任务"),
                                    sep("entry_separator"), leaf("delete_download", "删除下载")}));
  menus_.push_back(sub("list", "", {leaf("clear_tasks", "删除任务列表"),
                                     leaf("download_folder", "管理下载文件")}));
  menus_.push_back(sub(
      "player", "",
      {leaf("play_pause", "播放/暂停(空格)"), leaf("stop", "停止"), leaf("full_screen", "全屏"),
       leaf("mute", "静音"), sep("player_separator"),
       sub("frame", "视频框架",
           {leaf("stretch", "拉伸以适合窗口"), leaf("fit", "缩放以适合窗口", true),
            leaf("aspect_4_3", "4:3"), leaf("aspect_5_4", "5:4"), leaf("aspect_16_9", "16:9")}),
       sub("channels", "声道调节",
           {leaf("stereo", "混合声道", true), leaf("left_channel", "左声道"), leaf("right_channel", "右声道"),
            leaf("left_to_both", "左声道扩展至全部"), leaf("right_to_both", "右声道扩展至全部")}),
       // Filled with the open item's tracks when the menu pops up.
       sub("subtitles", "字幕", {leaf("subtitle_off", "关闭", true)}),
       sub("audio_tracks", "音轨", {leaf("audio_off", "关闭", true)}),
       // The playback speed (also the desktop's Rate).
       sub("speed", "播放速度",
           {leaf("speed_50", "0.5×"), leaf("speed_75", "0.75×"), leaf("speed_100", "1×", true),
            leaf("speed_125", "1.25×"), leaf("speed_150", "1.5×"), leaf("speed_200", "2×")}),
       hidden(sep("adjust_separator")), hidden(leaf("video_adjust", "视频调节")),
       hidden(leaf("audio_adjust", "音频调节")), hidden(leaf("equalizer", "音效均衡")),
       sep("end_separator"),
       sub("at_end", "播放完后", {leaf("power_off", "自动关机"), leaf("do_nothing", "无操作", true)}),
       leaf("compact", "精简模式")}));
}

const MenuItem& MenuModel::menu(const std::string& name) const { return item(name); }

MenuItem& MenuModel::item(const std::string& name) {
  if (MenuItem* found = find(menus_, name)) return *found;
  throw std::out_of_range("no menu item " + name);
}

const MenuItem& MenuModel::item(const std::string& name) const {
  return const_cast<MenuModel*>(this)->item(name);
}

void MenuModel::check_only(const std::string& name) {
  MenuItem* parent = parent_of(menus_, name, nullptr);
  if (!parent) throw std::out_of_range("no menu item " + name);
  for (MenuItem& it : parent->items) it.checked = it.name == name;
}

}  // namespace morvel
