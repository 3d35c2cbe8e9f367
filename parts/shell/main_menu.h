#pragma once
#include <string>

#include "parts/shell/shell_hooks.h"
#include "parts/shell/skins.h"
#include "parts/shell/window_shell.h"

namespace morvel {

// The commands of the main menu "main", by item name ("官方主页" opens a page
// and belongs to the panes' menus).
class MainMenu {
public:
  struct Deps {
    const ShellState& shell_state;   // whether the window is on top
    const ShellHooks& hooks;
    WindowShell& window;   // off top while the settings open, shown again for them
    Skins& skins;
    QuitCommand& quit;
  };

  explicit MainMenu(const Deps& deps);

  // "settings", "about", "skin_black", "skin_blue", "check_for_update" or "quit"; false for an
  // item of another owner.
  bool choose(const std::string& item);

private:
  void open_settings(SettingsPage page);

  Deps deps_;
};

}  // namespace morvel
