#pragma once
#include <string>

#include "shell/shell_hooks.h"
#include "shell/skins.h"
#include "shell/window_shell.h"
#include "window/window_parts.h"

namespace morvel {

// The commands of the main menu "main", by item name ("官方主页" opens a page
// and belongs to the panes' menus).
class MainMenu {
public:
  MainMenu(WindowParts& parts, const ShellHooks& hooks, WindowShell& window, Skins& skins);

  // "settings", "about", "skin_black", "skin_blue", "check_for_update" or "quit"; false for an
  // item of another owner.
  bool choose(const std::string& item);

private:
  void open_settings(int page);

  WindowParts& parts_;
  const ShellHooks& hooks_;
  WindowShell& window_;
  Skins& skins_;
};

}  // namespace morvel
