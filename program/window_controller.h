#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "parts/app/hand_off.h"
#include "parts/app/input_routes.h"
#include "parts/app/menu_routes.h"
#include "parts/app/window_load.h"
#include "program/desktop_citizen.h"
#include "program/view_sync.h"
#include "program/window_mouse.h"
#include "parts/app/window_timers.h"
#include "parts/shell/window_settings.h"
#include "parts/engine/engine_check.h"
#include "server/library_server.h"
#include "parts/lists/list_files.h"
#include "parts/lists/list_management.h"
#include "parts/panes/pane_roster.h"
#include "parts/panes/pending_pane.h"
#include "adapters/linux/desktop_tray.h"
#include "adapters/linux/gio_shell_launcher.h"
#include "adapters/linux/glib_timer.h"
#include "adapters/linux/gtk_dialogs.h"
#include "adapters/linux/gtk_event_pump.h"
#include "adapters/linux/logind_power.h"
#include "adapters/linux/mpv_player.h"
#include "adapters/linux/proc_process_table.h"
#include "adapters/linux/session_end.h"
#include "adapters/linux/soup_fetcher.h"
#include "adapters/linux/system_clock.h"
#include "adapters/linux/unix_instance_channel.h"
#include "adapters/linux/browser_module.h"
#include "parts/playback/playback.h"
#include "parts/services/online_services.h"
#include "views/services/floating_window_view.h"
#include "views/settings/settings_dialog_controller.h"
#include "parts/shell/foot_bar.h"
#include "parts/shell/frame_mouse.h"
#include "parts/shell/main_menu.h"
#include "parts/shell/quit_sequence.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_tray.h"
#include "parts/shell/skins.h"
#include "parts/shell/screen_view.h"
#include "parts/shell/state_view.h"
#include "views/shell/main_window.h"
#include "views/shell/popup_menu.h"
#include "views/shell/skin_view_images.h"
#include "parts/shell/window_settings.h"
#include "parts/shell/window_shell.h"
#include "contracts/command_relay.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

// The main window: the real adapters, the window's state and every part of
// its logic, wired together and to the GTK view (window_controller.cpp). It
// starts the window (window_start.cpp), hands what the user does to the part
// that owns it (window_events.cpp, mouse input through InputRoutes) and
// mirrors the model into the view afterwards.
class WindowController : public ViewEventSink {
public:
  WindowController(std::string app_folder, ListPages& pages, ListFiles& lists);
  ~WindowController() override;

  // The window's load: Run, or (this process then ends without a window) the
  // items went to a copy already running, or that copy did not take them.
  // Once the window shows, an end from outside runs the window's quit.
  LoadOutcome load(const HandOffMessage& message, SessionEnd& session_end);

  // ViewEventSink.
  void on_mouse(const std::string& control, const MouseEvent& event) override;
  bool on_key(Key key) override;
  void on_resized(int width_px, int height_px) override;
  void on_moved(int left_px, int top_px) override;
  void on_window_state(bool maximized, bool minimized) override;
  void on_close_request() override;
  void on_drop(const std::vector<std::string>& items) override;

private:
  // The wiring steps, in the order the constructor runs them.
  void make_adapters();
  void make_view();
  void fill_hooks();
  void make_parts();
  void bind_commands();
  void connect_events();
  void route_input();
  void join_desktop();

  void sync();
  void start_panes();
  // The panes' browsers, made one at a time once the window is on screen,
  // each when its pane is first seen or asked for something.
  void start_browsers();
  void browsers_after_picture();  // the first picture drawn: browsers once it is on screen
  void want_browser(int n);
  void want_seen_browsers();
  void make_wanted_browsers();
  bool create_next_browser();
  // Loads the browsers' module the first time; null when it cannot load.
  BrowserFactory* browser_factory();
  void start_library();
  void on_menu_item(const std::string& name);

  // Files, and what the parts read from them.
  std::string folder_;
  std::string config_file_;
  std::string server_;      // the content server; the built-in library's address once it runs
  std::string engine_dir_;  // the engine's folder, "" while unknown (the engine check finds it)
  ListPages& pages_;
  ListFiles& lists_;

  // Adapters.
  GtkDialogs dialogs_;
  GioShellLauncher shell_;
  SoupFetcher inet_;
  ProcProcessTable processes_;
  DesktopTray gtk_tray_;
  LogindPower power_;
  GtkEventPump pump_;
  SystemClock clock_;
  UnixInstanceChannel gtk_channel_;
  GlibTimerFactory timer_factory_;
  std::unique_ptr<SyncedTimerFactory> timers_;
  std::unique_ptr<MpvPlayer> player_;
  std::unique_ptr<LibraryServer> library_;  // the user's videos, when no server is configured
  // The skin for the library's pages, read on its thread (kept by the sync).
  std::shared_ptr<std::atomic<int>> page_skin_ = std::make_shared<std::atomic<int>>(0);
  bool own_server_ = false;  // server_ is the built-in library's
  std::unique_ptr<BrowserFactory> pane_factory_;
  std::array<std::unique_ptr<BrowserPane>, 12> webkit_panes_;
  std::array<std::unique_ptr<PendingPane>, 12> pending_panes_;
  sigc::connection browsers_later_;
  sigc::connection browser_steps_;
  bool browsers_started_ = false;
  std::array<bool, 12> browser_wanted_{};  // by PaneSlot: seen or asked for
  bool browsers_failed_ = false;
  std::array<std::unique_ptr<SyncedPane>, 12> panes_;
  WebPanes web_panes_{};  // what the parts reach the panes through, by PaneSlot
  std::unique_ptr<SyncedTray> tray_;
  std::unique_ptr<SyncedFetcher> fetcher_;
  std::unique_ptr<SyncedChannel> channel_;
  std::unique_ptr<WindowTimers> window_timers_;

  // State.
  WindowModel ui_;
  FootBar foot_bar_{ui_};
  MenuModel menus_;
  ShellState shell_state_;
  PlaybackState playback_state_;
  PaneState pane_state_;
  StatusText status_text_;
  ShellHooks hooks_;
  // The parts' commands to each other, bound once every part is built.
  CommandRelay commands_;

  // Logic.
  std::unique_ptr<ShellTray> shell_tray_;
  std::unique_ptr<WindowShell> window_shell_;
  std::unique_ptr<QuitSequence> quit_;
  std::unique_ptr<Skins> skins_;
  std::unique_ptr<MainMenu> main_menu_;
  std::unique_ptr<FrameMouse> frame_mouse_;
  std::unique_ptr<HandOff> hand_off_;
  std::unique_ptr<Playback> playback_;
  std::unique_ptr<PaneRoster> roster_;
  std::unique_ptr<EngineCheck> engine_check_;
  std::unique_ptr<ListManagement> list_management_;
  std::unique_ptr<OnlineServices> services_;
  std::unique_ptr<WindowMouse> mouse_;
  std::unique_ptr<InputRoutes> input_routes_;
  std::unique_ptr<MenuRoutes> menu_routes_;

  // View.
  StateView state_view_;   // captions, tooltips and faces from the state above
  SkinViewImages images_;
  std::unique_ptr<MainWindow> view_;
  std::unique_ptr<PopupMenu> popup_;
  std::unique_ptr<SettingsDialogController> settings_;
  std::string applied_caption_;
  std::unique_ptr<DesktopCitizen> desktop_;
  bool syncing_ = false;
};

}  // namespace morvel
