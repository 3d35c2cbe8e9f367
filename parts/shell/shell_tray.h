#pragma once
#include <string>

#include "parts/shell/shell_hooks.h"

namespace morvel {

class Dialogs;
class QuitCommand;
class Tray;
class WindowCommands;

inline constexpr const char* kBalloonTitle = "Morvel提示:";
inline constexpr const char* kCloseQuestion = "关闭 Morvel 最小化到托盘吗？";

// The notification-area icon for the whole run, and what the close button
// does: ask once, then hide to the tray or quit as the configuration says.
class ShellTray {
public:
  struct Deps {
    const std::string& caption;      // the window's, the icon's tooltip
    WindowCommands& window;          // shown, hidden, minimised
    Tray& tray;
    Dialogs& dialogs;                // the close button's question
    QuitCommand& quit;
    const std::string& config_file;  // what the close button does (S_q/ts, quit)
    const ShellHooks& hooks;
  };

  explicit ShellTray(const Deps& deps);

  // Adds the icon with the window's caption as its tooltip and takes its clicks.
  void add();
  void remove();
  void balloon(const std::string& text);

  // Left click: a minimised window is restored; otherwise it is hidden when
  // shown and shown when hidden. Right click: the main menu.
  void left_click();
  void right_click();

  // The close button.
  void close();
  // Hides the window to the tray; on a desktop without a notification area
  // it is minimised instead, since nothing could bring it back.
  void hide_window();

private:
  Deps deps_;
};

}  // namespace morvel
