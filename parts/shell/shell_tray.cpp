#include "parts/shell/shell_tray.h"

#include <charconv>

#include "common/config_keys.h"
#include "common/text.h"
#include "ports/dialogs.h"
#include "ports/tray.h"
#include "contracts/commands.h"

namespace morvel {

namespace {

// The close settings are read as numbers with a fraction allowed ("1.0"
// quits); anything else reads as 0.
double setting_number(const std::string& config, const NumberKey& key) {
  const std::string text = config_text(config, key);
  const std::string_view t = trim(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

}  // namespace

ShellTray::ShellTray(const Deps& deps) : deps_(deps) {}

void ShellTray::add() {
  deps_.tray.on_left_click([this] { left_click(); });
  deps_.tray.on_right_click([this] { right_click(); });
  deps_.tray.add(deps_.caption);
}

void ShellTray::remove() { deps_.tray.remove(); }

void ShellTray::balloon(const std::string& text) {
  deps_.tray.set_tip(deps_.caption);
  deps_.tray.balloon(kBalloonTitle, text);
}

void ShellTray::left_click() { deps_.window.toggle_window(); }

void ShellTray::right_click() { call(deps_.hooks.popup_menu, "main", std::nullopt); }

void ShellTray::close() {
  const std::string& config = deps_.config_file;
  const double ts = setting_number(config, config::kCloseAsked);
  const double quit = setting_number(config, config::kCloseToTray);
  if (ts != 3) {
    if (quit != 1) {
      hide_window();
    } else {
      deps_.quit.quit();
    }
    return;
  }
  // Without any tray there is nothing to minimise to: the window minimises,
  // and the question waits for a close while a tray is there.
  if (!deps_.tray.available()) {
    hide_window();
    return;
  }
  config_write(config, config::kCloseAsked, 1);
  if (deps_.dialogs.ask_yes_no(kCloseQuestion, "提示：")) {
    config_write(config, config::kCloseToTray, 2);
    hide_window();
  } else {
    config_write(config, config::kCloseToTray, 1);
    deps_.quit.quit();
  }
}

void ShellTray::hide_window() {
  if (deps_.tray.available()) {
    deps_.window.hide_window();
  } else {
    deps_.window.minimize_window();
  }
}

}  // namespace morvel
