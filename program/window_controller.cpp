#include "program/window_controller.h"

#include <glibmm/main.h>
#include <gtkmm/main.h>

#include "parts/app/config_file.h"
#include "program/own_icon.h"
#include "adapters/linux/startup_notice.h"
#include "common/config_keys.h"
#include "common/file_trouble.h"
#include "common/paths.h"
#include "common/server_address.h"
#include "parts/engine/download_folder.h"
#include "adapters/linux/run_soon.h"

namespace morvel {

// The window is wired in steps, each with one mechanism, in this order:
// the adapters first (every part keeps references to them), then the view and
// its dialogs, then the hooks into them; the parts next, each from its Deps;
// the command relay is bound only once every part exists (a call before that
// throws); the timers' and the player's events are connected after that, as
// they may reach any part; the input routes and the view's sink come last, so
// that no input reaches a window still being built. The browsers are made
// later, when their panes are first seen (window_start.cpp).
WindowController::WindowController(std::string app_folder, ListPages& pages, ListFiles& lists)
    : folder_(std::move(app_folder)),
      config_file_(join_path(folder_, kConfigFileName)),
      server_(server_base_url(config_file_)),
      pages_(pages),
      lists_(lists) {
  make_adapters();
  make_view();
  fill_hooks();
  make_parts();
  bind_commands();
  connect_events();
  route_input();
  join_desktop();
}

// The adapters, each wrapped so that its callbacks sync the view afterwards,
// and the player.
void WindowController::make_adapters() {
  const AfterCallback after = [this] { sync(); };
  tray_ = std::make_unique<SyncedTray>(gtk_tray_, after);
  fetcher_ = std::make_unique<SyncedFetcher>(inet_, after);
  channel_ = std::make_unique<SyncedChannel>(gtk_channel_, after);
  timers_ = std::make_unique<SyncedTimerFactory>(timer_factory_, after);
  window_timers_ = std::make_unique<WindowTimers>(*timers_);

  // The player fetches ahead into the download folder, as the settings
  // dialog's page "缓存设置" says; a changed folder counts from the next start.
  MpvPlayer::Options player_options;
  player_options.prefetch_folder =
      join_path(download_folder_of(config_file_, config_text(config_file_, config::kEngineFolder)),
                ".morvel-prefetch");
  player_ = std::make_unique<MpvPlayer>(player_options);
}

// The GTK view, its menus and the settings dialog's controller.
void WindowController::make_view() {
  view_ = std::make_unique<MainWindow>(ui_);
  view_->set_images(&images_);
  gtk_tray_.use_icon_folder(write_own_icon(images_.picture("icon")));
  dialogs_.set_parent(view_.get());
  popup_ = std::make_unique<PopupMenu>(*view_, [this](const std::string& item) {
    on_menu_item(item);
    sync();
  });

  settings_ = std::make_unique<SettingsDialogController>(
      SettingsDialog::Deps{.config_file = config_file_,
                           .server = server_,
                           .processes = processes_,
                           .shell = shell_,
                           .pump = pump_},
      *view_, &images_);
}

// What the parts ask of the view and of the dialog (ShellHooks).
void WindowController::fill_hooks() {
  hooks_.present = [this] {
    sync();
    view_->present();
  };
  hooks_.complete_startup = [this](const std::string& startup_id, const std::string& token) {
    complete_startup_notice(view_->gobj(), startup_id, token);
  };
  hooks_.popup_menu = [this](const std::string& menu, std::optional<Point> at) {
    popup_->popup(menus_.menu(menu), at);
  };
  hooks_.apply_topmost = [this] { sync(); };
  hooks_.open_settings = [this](SettingsPage page) { settings_->open(page); };
  hooks_.repaint_settings = [this] { settings_->repaint(); };
  hooks_.close_windows = [this] {
    ui_.shown = false;  // nothing may show the window again while the run ends
    view_->hide();
    Gtk::Main::quit();
  };
}

// Every part of the window's logic, each from what it touches (its Deps).
void WindowController::make_parts() {
  shell_tray_ = std::make_unique<ShellTray>(ShellTray::Deps{.caption = ui_.caption,
                                                            .window = commands_,
                                                            .tray = *tray_,
                                                            .dialogs = dialogs_,
                                                            .quit = commands_,
                                                            .config_file = config_file_,
                                                            .hooks = hooks_});
  window_shell_ = std::make_unique<WindowShell>(WindowShell::Deps{.ui = ui_,
                                                                  .shell_state = shell_state_,
                                                                  .playback = playback_state_,
                                                                  .player = *player_,
                                                                  .config_file = config_file_,
                                                                  .hooks = hooks_,
                                                                  .tray = *shell_tray_});
  quit_ = std::make_unique<QuitSequence>(QuitSequence::Deps{.playback = playback_state_,
                                                            .transport = commands_,
                                                            .processes = processes_,
                                                            .inet = *fetcher_,
                                                            .config_file = config_file_,
                                                            .hooks = hooks_,
                                                            .tray = *shell_tray_});
  skins_ = std::make_unique<Skins>(Skins::Deps{.ui = ui_,
                                               .shell_state = shell_state_,
                                               .playback = playback_state_,
                                               .player = *player_,
                                               .config_file = config_file_,
                                               .hooks = hooks_});
  main_menu_ = std::make_unique<MainMenu>(MainMenu::Deps{.shell_state = shell_state_,
                                                         .hooks = hooks_,
                                                         .window = *window_shell_,
                                                         .skins = *skins_,
                                                         .quit = commands_});
  frame_mouse_ =
      std::make_unique<FrameMouse>(ui_, shell_state_, playback_state_, config_file_, hooks_);
  hand_off_ = std::make_unique<HandOff>(HandOff::Deps{
      .player = *player_,
      .lists = lists_,
      .shell_state = shell_state_,
      .playback = playback_state_,
      .monitor_timer = *window_timers_->monitor_timer,
      .engine_check_timer = *window_timers_->engine_check_timer,
      .hooks = hooks_,
      .transport = commands_,
      .panes = commands_,
      .window = commands_});
  playback_ = std::make_unique<Playback>(Playback::Deps{
      .player = *player_,
      .inet = *fetcher_,
      .dialogs = dialogs_,
      .power = power_,
      .lists = lists_,
      .config_file = config_file_,
      .server = server_,   // the built-in library's address once it runs
      .web_panes = web_panes_,   // filled when the panes start
      .ui = ui_,
      .foot_bar = foot_bar_,
      .status = status_text_,
      .menus = menus_,
      .shell_state = shell_state_,
      .playback = playback_state_,
      .panes = pane_state_,
      .monitor_timer = *window_timers_->monitor_timer,
      .end_timer = *window_timers_->end_timer,
      .lookup_retry_timer = *window_timers_->lookup_retry_timer,
      .clock = clock_,
      .transport = commands_,
      .episodes = commands_,
      .pane_commands = commands_,
      .window = commands_});
  roster_ = std::make_unique<PaneRoster>(PaneRoster::Deps{
      .web_panes = web_panes_,   // filled when the panes start
      .player = *player_,
      .inet = *fetcher_,
      .dialogs = dialogs_,
      .shell = shell_,
      .processes = processes_,
      .pump = pump_,
      .foot_bar = foot_bar_,
      .shell_state = shell_state_,
      .status = status_text_,
      .playback = playback_state_,
      .panes = pane_state_,
      .lists = lists_,
      .monitor_timer = *window_timers_->monitor_timer,
      .app_folder = folder_,
      .config_file = config_file_,
      .server = server_,   // the built-in library's address once it runs
      .engine_dir = engine_dir_,   // shared with the engine check
      .transport = commands_,
      .window = commands_});
  services_ = std::make_unique<OnlineServices>(OnlineServices::Deps{
      .inet = *fetcher_,
      .dialogs = dialogs_,
      .shell = shell_,
      .quit = commands_,
      .ui = ui_,
      .panes = pane_state_,
      .window = commands_,
      .server = server_,
      .app_folder = folder_,
      .hooks = hooks_,
      .timers = *timers_,
      .make_window = [this]() -> std::unique_ptr<FloatingWindow> {
        BrowserFactory* browsers = browser_factory();
        if (!browsers) return nullptr;
        return std::make_unique<GtkFloatingWindow>(browsers->create_pane());
      }});
  engine_check_ = std::make_unique<EngineCheck>(
      EngineCheck::Deps{.engine_dir = engine_dir_,   // shared with the panes and lists
                        .config_file = config_file_,
                        .processes = processes_,
                        .shell = shell_,
                        .pump = pump_,
                        .check_timer = *window_timers_->engine_check_timer});
  list_management_ = std::make_unique<ListManagement>(ListManagement::Deps{
      .web_panes = web_panes_,
      .shell_state = shell_state_,
      .panes = pane_state_,
      .lists = lists_,
      .dialogs = dialogs_,
      .shell = shell_,
      .config_file = config_file_,
      .engine_dir = engine_dir_,   // shared with the engine check
      .window = commands_});
}

// The parts' commands to each other, now that every part exists.
void WindowController::bind_commands() {
  commands_.bind(playback_->transport);
  commands_.bind(playback_->episodes);
  commands_.bind(*roster_);
  commands_.bind(*window_shell_);
  commands_.bind(*quit_);
}

// The timers', the player's and the files' events, each to the part it concerns.
void WindowController::connect_events() {
  window_timers_->connect(*engine_check_);
  window_timers_->connect(*playback_);
  player_->on_state_change([this] {
    playback_->monitor.state_changed();
    playback_->tracks.follow();
    sync();
  });

  player_->on_full_screen([this](bool on) {
    view_->set_video_full_screen(on, [this] {
      player_->set_full_screen(false);
      sync();
    });
  });

  // A message box lets other events run: it is shown from the main loop, never
  // in the middle of the list or configuration change that failed.
  on_file_trouble([this](const std::string& message) {
    run_soon([this, message] {
      dialogs_.message(message, "提示：");
      sync();
    });
  });
}

// The view's mouse input and menu items, each to the part that owns it, and
// the view's events to this window.
void WindowController::route_input() {
  mouse_ = std::make_unique<WindowMouse>(WindowMouse::Parts{
      ui_, hooks_, *window_shell_, *skins_, *frame_mouse_, *playback_, *roster_,
      *list_management_, *services_, *view_, *player_});
  input_routes_ = std::make_unique<InputRoutes>(*mouse_, ui_);
  menu_routes_ = std::make_unique<MenuRoutes>(
      std::map<MenuOwner, MenuRoutes::Handler>{
          {MenuOwner::Player, [this](const std::string& item) { return playback_->menu.click(item); }},
          {MenuOwner::MainMenu, [this](const std::string& item) { return main_menu_->choose(item); }},
          {MenuOwner::Lists,
           [this](const std::string& item) { return list_management_->menu_click(item); }},
          {MenuOwner::Panes, [this](const std::string& item) { return roster_->menu_click(item); }}},
      [](const std::string& warning) { g_warning("menus: %s", warning.c_str()); });
  view_->attach_player(player_->widget());
  view_->set_sink(this);
}

// The desktop's remote control, media keys and tray menu.
void WindowController::join_desktop() {
  desktop_ = std::make_unique<DesktopCitizen>(DesktopCitizen::Deps{
      .remote = {.player = *player_,
                 .playback = playback_state_,
                 .hand_off = *hand_off_,
                 .keys = playback_->keys,
                 .volume = playback_->volume,
                 .menu = playback_->menu,
                 .monitor_timer = *window_timers_->monitor_timer,
                 .transport = commands_,
                 .quit = commands_,
                 .window = commands_},
      .menus = menus_,
      .player = *player_,
      .tray = gtk_tray_,
      .popup = *popup_,
      .after_command = [this] { sync(); }});
}

WindowController::~WindowController() {
  browsers_later_.disconnect();
  browser_steps_.disconnect();
  player_->on_frame_drawn({});
  on_file_trouble({});
  view_->set_sink(nullptr);
  // The panes' handlers reach the logic: silence them before it goes.
  for (auto& pane : webkit_panes_) {
    if (pane) pane->set_events({});
  }
}

void WindowController::sync() {
  if (syncing_ || !view_) return;
  syncing_ = true;
  if (images_.set_skin(ui_.skin)) view_->images_changed();
  // The library's pages loaded from now on take the skin's accent.
  page_skin_->store(ui_.skin);
  if (ui_.caption != applied_caption_) {
    applied_caption_ = ui_.caption;
    view_->set_title(applied_caption_);
  }
  state_view_.show(ui_, menus_, shell_state_, playback_state_);
  show_screen(ui_, {playback_state_, pane_state_, shell_state_, status_text_});
  view_->sync();
  if (desktop_) desktop_->update();
  syncing_ = false;
  // A pane seen for the first time gets its browser.
  want_seen_browsers();
}

}  // namespace morvel
