#pragma once
#include <optional>
#include <string>

#include "shell/shell_hooks.h"
#include "shell/shell_tray.h"
#include "shell/skins.h"
#include "shell/window_shell.h"
#include "tests/fakes/window_harness.h"

namespace morvel::testing {

// The shell's parts over the harness: the window commands are the real ones;
// the view's and later parts' hooks write into the harness's shared log.
struct ShellFixture {
  ShellFixture() {
    h.parts.window = &shell;
    auto& log = h.rec.log;
    hooks.present = [&log] { log.push_back("present"); };
    hooks.popup_menu = [&log](const std::string& menu, std::optional<Point> at) {
      log.push_back("popup " + menu +
                    (at ? " at " + std::to_string(at->x) + "," + std::to_string(at->y) : ""));
    };
    hooks.apply_topmost = [this] {
      h.rec.log.push_back(std::string("topmost ") + (h.ui.topmost ? "1" : "0"));
    };
    hooks.close_windows = [&log] { log.push_back("close_windows"); };
    hooks.open_settings = [&log](int page) { log.push_back("settings " + std::to_string(page)); };
    hooks.repaint_settings = [&log] { log.push_back("repaint_settings"); };
    hooks.update_check = [&log] { log.push_back("update_check"); };
    hooks.quit_recommendation = [&log] { log.push_back("recommendation"); };
  }

  // The window as the load leaves it: skin applied, then the first resize.
  void load(int width_twips = 14850, int height_twips = 9830) {
    h.ui.width_twips = width_twips;
    h.ui.height_twips = height_twips;
    skins.apply_skin(0);
    shell.window_resized(width_twips / 15, height_twips / 15);
  }

  WindowHarness h;
  ShellHooks hooks;
  ShellTray tray{h.parts, hooks};
  WindowShell shell{h.parts, hooks, tray};
  Skins skins{h.parts, hooks};
};

}  // namespace morvel::testing
