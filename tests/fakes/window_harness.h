#pragma once
#include <memory>
#include <string>
#include <vector>

#include "parts/app/window_timers.h"
#include "tests/fakes/shown_text.h"
#include "tests/fakes/window_id_names.h"
#include "parts/lists/list_files.h"
#include "parts/shell/menu_model.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/screen_view.h"
#include "parts/shell/state_view.h"
#include "parts/shell/foot_bar.h"
#include "parts/shell/window_model.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_fetcher.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/fake_player.h"
#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/temp_folder.h"
#include "contracts/commands.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel::testing {

// Stand-ins for the parts a test does not exercise: each records the calls it
// got as text ("transport_command stop", "select_tab player_tab", "balloon <text>", ...), in one
// shared log so tests can check the order across parts.
class RecordingParts : public TransportCommands,
                       public EpisodeCommands,
                       public PaneCommands,
                       public WindowCommands,
                       public QuitCommand {
public:
  void transport_command(TransportButton button) override { log.push_back("transport_command " + name_of(button)); }
  void show_view(MainView view) override { log.push_back("show_view " + name_of(view)); }
  void play_file(const std::string& path) override { log.push_back("play_file " + path); }
  void prepare_next_episode() override { log.push_back("prepare_next_episode"); }
  void step_episode(Direction direction) override {
    log.push_back(direction == Direction::Previous ? "step_episode previous" : "step_episode next");
  }
  void close_web_view() override { log.push_back("close_web_view"); }
  void close_tv_view() override { log.push_back("close_tv_view"); }
  void clear_episode_list() override { log.push_back("clear_episode_list"); }
  void press_window_button(WindowButton button) override { log.push_back("press_window_button " + name_of(button)); }
  void select_tab(WindowButton tab) override { log.push_back("select_tab " + name_of(tab)); }
  void leave_compact() override { log.push_back("leave_compact"); }
  void set_on_top(bool on) override { log.push_back(std::string("set_on_top ") + (on ? "1" : "0")); }
  void tray_balloon(const std::string& text) override { log.push_back("balloon " + text); }
  void present_window() override { log.push_back("present_window"); }
  void hide_window() override { log.push_back("hide_window"); }
  void minimize_window() override { log.push_back("minimize_window"); }
  void toggle_window() override { log.push_back("toggle_window"); }
  void popup_menu(const std::string& name) override { log.push_back("popup " + name); }
  void quit() override { log.push_back("quit"); }

  std::vector<std::string> log;
};

// The main window's parts wired to fakes, with a fresh application folder
// holding an empty configuration and empty lists. A test builds the part
// under test from these members and hands it `rec` for the commands it calls.
struct WindowHarness {
  WindowHarness();

  // Writes a configuration value (section "S_q" unless given).
  void config(const std::string& key, const std::string& value,
              const std::string& section = "S_q");
  FakeWebPane& web(int n) { return panes[static_cast<std::size_t>(n)]; }
  // What the window's sync does before the view mirrors the model: the
  // captions, tooltips and faces that follow the state, the status line and
  // the boxes of the main area.
  void show_state() {
    state_view.show(ui, menus, shell_state, playback);
    show_screen(ui, {playback, pane_state, shell_state, status});
  }
  // Runs the main loop: queued navigations and server replies take place.
  int run() { return loop.run(); }

  TempFolder dir;
  // The window's files, and the engine's folder ("" while unknown).
  std::string app_folder = dir.path();
  std::string config_file = dir.file("config.dll");
  std::string server = kServer;
  std::string engine_dir;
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
  WebPanes web_panes{};   // the fakes by PaneSlot, as the parts take them
  FakeTimerFactory timers;
  // The window's own timers, made as the window makes them; tests connect
  // the parts they build (`window_timers.connect(playback)`).
  WindowTimers window_timers{timers};
  Timer* monitor_timer = window_timers.monitor_timer.get();
  Timer* end_timer = window_timers.end_timer.get();
  Timer* engine_check_timer = window_timers.engine_check_timer.get();
  Timer* lookup_retry_timer = window_timers.lookup_retry_timer.get();
  ListPages pages;
  ListFiles lists;
  WindowModel ui;
  FootBar foot_bar{ui};
  ShellState shell_state;
  MenuModel menus;
  PlaybackState playback;
  PaneState pane_state;
  StatusText status;
  RecordingParts rec;
  StateView state_view;

  FakeTimer& monitor() { return static_cast<FakeTimer&>(*monitor_timer); }
  FakeTimer& ending() { return static_cast<FakeTimer&>(*end_timer); }
  FakeTimer& engine_check() { return static_cast<FakeTimer&>(*engine_check_timer); }
  FakeTimer& lookup_retry() { return static_cast<FakeTimer&>(*lookup_retry_timer); }

  static constexpr const char* kServer = "http://srv.test/";
};

}  // namespace morvel::testing
