#include "shell/main_menu.h"
#include "shell/window_model.h"

namespace morvel {

MainMenu::MainMenu(WindowParts& parts, const ShellHooks& hooks, WindowShell& window, Skins& skins)
    : parts_(parts), hooks_(hooks), window_(window), skins_(skins) {}

bool MainMenu::choose(const std::string& item) {
  if (item == "shezhi") {
    open_settings(-1);
  } else if (item == "about") {
    open_settings(0);
  } else if (item == "green") {
    skins_.p_p(0);
  } else if (item == "blue") {
    skins_.p_p(1);
  } else if (item == "shengji") {
    call(hooks_.update_check);
  } else if (item == "qsoft") {
    parts_.quit->ttt_v();
  } else {
    return false;
  }
  return true;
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

}  // namespace morvel
