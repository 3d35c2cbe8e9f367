#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lists/list_files.h"
#include "shell/menu_model.h"
#include "shell/window_model.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_fetcher.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/fake_player.h"
#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/temp_folder.h"
#include "window/pane_state.h"
#include "window/playback_state.h"
#include "window/window_parts.h"

namespace morvel::testing {

// Stand-ins for the parts a test does not exercise: each records the calls it
// got as text ("bo_but_Click 1", "npc_Click 9", "balloon <text>", ...), in one
// shared log so tests can check the order across parts.
class RecordingParts : public TransportCommands,
                       public EpisodeCommands,
                       public PaneCommands,
                       public WindowCommands,
                       public QuitCommand {
public:
  void bo_but_Click(int index) override { log.push_back("bo_but_Click " + std::to_string(index)); }
  void view_set(int n) override { log.push_back("view_set " + std::to_string(n)); }
  void next_prep() override { log.push_back("next_prep"); }
  void ep_jump(int direction) override { log.push_back("ep_jump " + std::to_string(direction)); }
  void ggx_Click() override { log.push_back("ggx_Click"); }
  void gtv_Click() override { log.push_back("gtv_Click"); }
  void npc_Click(int index) override { log.push_back("npc_Click " + std::to_string(index)); }
  void jbi_Click() override { log.push_back("jbi_Click"); }
  void tray_balloon(const std::string& text) override { log.push_back("balloon " + text); }
  void popup_menu(const std::string& name) override { log.push_back("popup " + name); }
  void ttt_v() override { log.push_back("ttt_v"); }

  std::vector<std::string> log;
};

// The main window's parts wired to fakes, with a fresh application folder
// holding an empty configuration and empty lists. Tests put the part under
// test in place of the recorder, e.g. `h.parts.transport = &transport;`.
struct WindowHarness {
  WindowHarness();

  // Writes a configuration value (section "S_q" unless given).
  void config(const std::string& key, const std::string& value,
              const std::string& section = "S_q");
  FakeWebPane& web(int n) { return panes[static_cast<std::size_t>(n)]; }
  // Runs the main loop: queued navigations and server replies take place.
  int run() { return loop.run(); }

  TempFolder dir;
  FakeMainLoop loop;
  FakePlayer player;
  FakeFetcher inet;
  FakeDialogs dialogs;
  FakeShellLauncher shell;
  FakeProcessTable processes;
  FakeTray tray;
  FakePower power;
  FakeEventPump pump;
  std::array<FakeWebPane, 12> panes;
  FakeTimerFactory timers;
  std::unique_ptr<Timer> timer1, timer2, timer3, timer4;
  ListPages pages;
  ListFiles lists;
  WindowModel ui;
  MenuModel menus;
  PlaybackState playback;
  PaneState pane_state;
  RecordingParts rec;
  WindowParts parts;

  FakeTimer& t1() { return static_cast<FakeTimer&>(*timer1); }
  FakeTimer& t2() { return static_cast<FakeTimer&>(*timer2); }
  FakeTimer& t3() { return static_cast<FakeTimer&>(*timer3); }
  FakeTimer& t4() { return static_cast<FakeTimer&>(*timer4); }

  static constexpr const char* kServer = "http://srv.test/";
};

}  // namespace morvel::testing
