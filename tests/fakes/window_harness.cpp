#include "tests/fakes/window_harness.h"

#include "common/ini_file.h"

namespace morvel::testing {

WindowHarness::WindowHarness() : pages(dir.path()), lists(dir.path(), pages) {
  pages.set_panes(&panes[3], &panes[4]);
  lists.ensure_list(kNetList);
  lists.ensure_list(kLocalList);

  parts.player = &player;
  parts.inet = &inet;
  parts.dialogs = &dialogs;
  parts.shell = &shell;
  parts.processes = &processes;
  parts.tray = &tray;
  parts.power = &power;
  parts.pump = &pump;
  // One main loop for the fakes that post work, as the window has one.
  inet.use_loop(loop);
  for (std::size_t i = 1; i < panes.size(); ++i) {
    panes[i].use_loop(loop);
    parts.web_panes[i] = &panes[i];
    web_panes_array[i] = &panes[i];
  }
  parts.app_folder = app_folder;
  parts.config_file = config_file;
  parts.server = server;
  parts.lists = &lists;
  parts.ui = &ui;
  parts.menus = &menus;
  parts.playback = &playback;
  parts.panes = &pane_state;
  window_timers.lend_to(parts);
  parts.transport = &rec;
  parts.episodes = &rec;
  parts.pane_commands = &rec;
  parts.window = &rec;
  parts.quit = &rec;
}

void WindowHarness::config(const std::string& key, const std::string& value,
                           const std::string& section) {
  ini_write(config_file, section, key, value);
}

}  // namespace morvel::testing
