#pragma once
#include <optional>
#include <string>

#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_tray.h"
#include "parts/shell/skins.h"
#include "parts/shell/window_shell.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/window_harness.h"
#include "contracts/command_relay.h"

namespace morvel::testing {

// The shell's parts over the harness: the window commands are the real ones;
// the view's and later parts' hooks write into the harness's shared log.
struct ShellFixture {
  ShellFixture() {
    QuitCommand& recorded_quit = h.rec;
    commands.bind(recorded_quit);
    WindowCommands& window = shell;
    commands.bind(window);
    auto& log = h.rec.log;
    hooks.present = [&log] { log.push_back("present"); };
    hooks.popup_menu = [&log](const std::string& menu, std::optional<Point> at) {
      log.push_back("popup " + menu +
                    (at ? " at " + std::to_string(at->x) + "," + std::to_string(at->y) : ""));
    };
    hooks.apply_topmost = [this] {
      h.rec.log.push_back(std::string("topmost ") + (h.shell_state.kept_above ? "1" : "0"));
    };
    hooks.close_windows = [&log] { log.push_back("close_windows"); };
    hooks.open_settings = [&log](SettingsPage page) {
      log.push_back(page == SettingsPage::About ? "settings about" : "settings settings");
    };
    hooks.repaint_settings = [&log] { log.push_back("repaint_settings"); };
    hooks.update_check = [&log] { log.push_back("update_check"); };
    hooks.quit_recommendation = [&log] { log.push_back("recommendation"); };
  }

  // The window as the load leaves it: skin applied, then the first resize.
  void load(int width = 990, int height = 655) {
    h.ui.width_px = width;
    h.ui.height_px = height;
    skins.apply_skin(0);
    shell.window_resized(width, height);
  }

  WindowHarness h;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  // The quit the tray calls: the recorder's, unless a test binds the real one.
  CommandRelay commands;
  ShellTray tray{{.caption = h.ui.caption,
                  .window = commands,
                  .tray = h.tray,
                  .dialogs = h.dialogs,
                  .quit = commands,
                  .config_file = h.config_file,
                  .hooks = hooks}};
  WindowShell shell{{.ui = h.ui,
                     .shell_state = h.shell_state,
                     .playback = h.playback,
                     .player = h.player,
                     .config_file = h.config_file,
                     .hooks = hooks,
                     .tray = tray}};
  Skins skins{{.ui = h.ui,
               .shell_state = h.shell_state,
               .playback = h.playback,
               .player = h.player,
               .config_file = h.config_file,
               .hooks = hooks}};
};

}  // namespace morvel::testing
