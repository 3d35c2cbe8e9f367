#pragma once
#include <string>

#include "shell/shell_hooks.h"
#include "shell/skins.h"
#include "shell/window_shell.h"
#include "window/window_parts.h"

namespace morvel {

// The commands of the main menu "r_m", by item name ("官方主页" opens a page
// and belongs to the panes' menus).
class MainMenu {
public:
  MainMenu(WindowParts& parts, const ShellHooks& hooks, WindowShell& window, Skins& skins);

  // "shezhi", "about", "green", "blue", "shengji" or "qsoft"; false for an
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
