#pragma once
#include <string>

#include "app/window_parts.h"
#include "shell/shell_hooks.h"
#include "shell/skins.h"
#include "shell/window_shell.h"

namespace morvel {

// The commands of the main menu "r_m", by item name.
class MainMenu {
public:
  MainMenu(WindowParts& parts, const ShellHooks& hooks, WindowShell& window, Skins& skins);

  // "shezhi", "about", "green", "blue", "guanf", "shengji" or "qsoft".
  void choose(const std::string& item);

private:
  void open_settings(int page);
  void open_site();

  WindowParts& parts_;
  const ShellHooks& hooks_;
  WindowShell& window_;
  Skins& skins_;
};

// The site root of a server address ("http://host:port/"), "" unless it is
// an http(s) address.
std::string site_root(const std::string& server);

}  // namespace morvel
