#pragma once
#include "app/hand_off.h"
#include "panes/pane_roster.h"
#include "tests/fakes/window_harness.h"

namespace morvel::testing {

// The pane roster over the harness's fakes, as the unit tests, the fuzz
// target and the end-to-end test with real pages build it; `inet` replaces
// the harness's fetcher where a test serves real pages.
inline PaneRoster::Deps roster_deps(WindowHarness& h, TransportCommands& transport,
                                    WindowCommands& window, Fetcher* inet = nullptr) {
  return PaneRoster::Deps{.web_panes = h.web_panes,
                          .player = h.player,
                          .inet = inet ? *inet : h.inet,
                          .dialogs = h.dialogs,
                          .shell = h.shell,
                          .processes = h.processes,
                          .pump = h.pump,
                          .ui = h.ui,
                          .playback = h.playback,
                          .panes = h.pane_state,
                          .lists = h.lists,
                          .monitor_timer = *h.monitor_timer,
                          .app_folder = h.app_folder,
                          .config_file = h.config_file,
                          .server = h.server,
                          .engine_dir = h.engine_dir,
                          .transport = transport,
                          .window = window};
}

// The hand-off over the harness's fakes (the transport commands recorded);
// `player` replaces the fake player where a test plays real files.
inline HandOff::Deps hand_off_deps(WindowHarness& h, const ShellHooks& hooks,
                                   WindowCommands& window, Player* player = nullptr) {
  return HandOff::Deps{.player = player ? *player : h.player,
                       .lists = h.lists,
                       .shell_state = h.shell_state,
                       .playback = h.playback,
                       .monitor_timer = *h.monitor_timer,
                       .engine_check_timer = *h.engine_check_timer,
                       .hooks = hooks,
                       .transport = h.rec,
                       .panes = h.rec,
                       .window = window};
}

}  // namespace morvel::testing
