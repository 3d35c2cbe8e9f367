#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace morvel {

struct Point {
  int x = 0;
  int y = 0;
};

// The settings dialog's page the main menu opens it at.
enum class SettingsPage { Settings, About };

// What the shell asks of the GTK view and of parts built elsewhere. The window
// sets every hook before it runs; calling one still empty is a wiring fault
// and throws, as the command relay does, instead of skipping the step.
struct ShellHooks {
  // View: raise the window above the others (after the model was shown).
  std::function<void()> present;
  // View: complete the start-up notification of a second start that handed
  // its items over (its X11 start-up id, its Wayland activation token; either
  // may be ""), after present.
  std::function<void(const std::string& startup_id, const std::string& activation_token)>
      complete_startup;
  // View: pop up one of the program's menus, at a point of the window or, with
  // no point, at the pointer.
  std::function<void(const std::string& menu, std::optional<Point> at)> popup_menu;
  // View: apply the model's topmost flag now (the settings dialog must open
  // while the window is not on top).
  std::function<void()> apply_topmost;
  // View: close every window of the program; the run ends with the last.
  std::function<void()> close_windows;

  // Settings dialog: show it modeless over the main window at a page and
  // give it the focus.
  std::function<void(SettingsPage page)> open_settings;
  // Settings dialog: repaint its skinned frame when it is open.
  std::function<void()> repaint_settings;
  // Online services: the update check.
  std::function<void()> update_check;
  // Online services: the quit-time recommendation (shown when the server
  // switched it on, else dropped).
  std::function<void()> quit_recommendation;
  // Online services: the pointer left the foot bar's notices.
  std::function<void()> notice_hover_reset;
};

// Runs a hook; throws std::logic_error when it was never set.
template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args) {
  if (!hook) throw std::logic_error("a shell hook was called before it was set");
  hook(std::forward<Args>(args)...);
}

}  // namespace morvel
