#include "parts/shell/main_menu.h"

namespace morvel {

MainMenu::MainMenu(const Deps& deps) : deps_(deps) {}

bool MainMenu::choose(const std::string& item) {
  if (item == "settings") {
    open_settings(SettingsPage::Settings);
  } else if (item == "about") {
    open_settings(SettingsPage::About);
  } else if (item == "skin_black") {
    deps_.skins.apply_skin(0);
  } else if (item == "skin_blue") {
    deps_.skins.apply_skin(1);
  } else if (item == "check_for_update") {
    call(deps_.hooks.update_check);
  } else if (item == "quit") {
    deps_.quit.quit();
  } else {
    return false;
  }
  return true;
}

void MainMenu::open_settings(SettingsPage page) {
  // The dialog opens while the window is not on top, then the window goes
  // back on top with the dialog in front of it.
  const bool on_top = deps_.shell_state.on_top;
  if (on_top) deps_.window.keep_above(false);
  deps_.window.present_if_hidden();
  call(deps_.hooks.open_settings, page);
  if (on_top) deps_.window.keep_above(true);
}

}  // namespace morvel
