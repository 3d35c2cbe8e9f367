#pragma once
#include <optional>
#include <string>

#include "parts/shell/shell_hooks.h"

namespace morvel::testing {

// Every shell hook set to do nothing, as a start for tests that watch only a
// few: calling a hook never set throws, as in the program.
inline ShellHooks quiet_shell_hooks() {
  ShellHooks hooks;
  hooks.present = [] {};
  hooks.complete_startup = [](const std::string&, const std::string&) {};
  hooks.popup_menu = [](const std::string&, std::optional<Point>) {};
  hooks.apply_topmost = [] {};
  hooks.close_windows = [] {};
  hooks.open_settings = [](SettingsPage) {};
  hooks.repaint_settings = [] {};
  hooks.update_check = [] {};
  hooks.quit_recommendation = [] {};
  hooks.notice_hover_reset = [] {};
  return hooks;
}

}  // namespace morvel::testing
