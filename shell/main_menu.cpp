#include "shell/main_menu.h"

namespace morvel {

MainMenu::MainMenu(WindowParts& parts, const ShellHooks& hooks, WindowShell& window, Skins& skins)
    : parts_(parts), hooks_(hooks), window_(window), skins_(skins) {}

void MainMenu::choose(const std::string& item) {
  if (item == "shezhi") {
    open_settings(-1);
  } else if (item == "about") {
    open_settings(0);
  } else if (item == "green") {
    skins_.p_p(0);
  } else if (item == "blue") {
    skins_.p_p(1);
  } else if (item == "guanf") {
    open_site();
  } else if (item == "shengji") {
    call(hooks_.update_check);
  } else if (item == "qsoft") {
    parts_.quit->ttt_v();
  }
}

void MainMenu::open_settings(int page) {
  WindowModel& ui = *parts_.ui;
  // The dialog opens while the window is not on top, then the window goes
  // back on top with the dialog in front of it.
  const bool on_top = ui.npc[4].tooltip == "取消置顶";
  if (on_top) window_.zhi_d(0);
  if (!ui.shown || ui.minimized) {
    ui.shown = true;
    ui.minimized = false;
    call(hooks_.present);
  }
  call(hooks_.open_settings, page);
  if (on_top) window_.zhi_d(1);
}

void MainMenu::open_site() {
  const std::string root = site_root(parts_.server);
  if (!root.empty()) parts_.shell->open_uri(root);
}

std::string site_root(const std::string& server) {
  std::size_t host = 0;
  if (server.rfind("http://", 0) == 0) {
    host = 7;
  } else if (server.rfind("https://", 0) == 0) {
    host = 8;
  } else {
    return {};
  }
  const std::size_t slash = server.find('/', host);
  if (slash == host) return {};
  return slash == std::string::npos ? server + "/" : server.substr(0, slash + 1);
}

}  // namespace morvel
