#pragma once
#include "parts/app/hand_off.h"
#include "parts/panes/pane_roster.h"
#include "parts/playback/episodes.h"
#include "parts/playback/playback.h"
#include "tests/fakes/window_harness.h"
#include "contracts/command_relay.h"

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
                          .foot_bar = h.foot_bar,
                          .shell_state = h.shell_state,
                          .status = h.status,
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

// The whole playback over the harness's fakes, on `player` (the harness's or
// a real one) and `clock`; its own transport and episode commands go through
// `commands`, as in the window, the window's to `window` (else recorded), the
// others are recorded.
inline Playback::Deps playback_deps(WindowHarness& h, Player& player, const Clock& clock,
                                    CommandRelay& commands, WindowCommands* window = nullptr) {
  return Playback::Deps{.player = player,
                        .inet = h.inet,
                        .dialogs = h.dialogs,
                        .power = h.power,
                        .lists = h.lists,
                        .config_file = h.config_file,
                        .server = h.server,
                        .web_panes = h.web_panes,
                        .ui = h.ui,
                        .foot_bar = h.foot_bar,
                        .status = h.status,
                        .menus = h.menus,
                        .shell_state = h.shell_state,
                        .playback = h.playback,
                        .panes = h.pane_state,
                        .monitor_timer = *h.monitor_timer,
                        .end_timer = *h.end_timer,
                        .lookup_retry_timer = *h.lookup_retry_timer,
                        .clock = clock,
                        .transport = commands,
                        .episodes = commands,
                        .pane_commands = h.rec,
                        .window = window ? *window : h.rec};
}

// The episode steps alone over the harness's fakes, their commands recorded.
inline Episodes::Deps episodes_deps(WindowHarness& h) {
  return Episodes::Deps{.player = h.player,
                        .inet = h.inet,
                        .power = h.power,
                        .config_file = h.config_file,
                        .server = h.server,
                        .web_panes = h.web_panes,
                        .status = h.status,
                        .menus = h.menus,
                        .playback = h.playback,
                        .monitor_timer = *h.monitor_timer,
                        .end_timer = *h.end_timer,
                        .lookup_retry_timer = *h.lookup_retry_timer,
                        .transport = h.rec,
                        .window = h.rec};
}

}  // namespace morvel::testing
