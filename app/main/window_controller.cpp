/*
 * Builds the running program around one shared parts_ bundle and drives the window from it. The
 * constructor wraps the tray, fetcher, instance channel and timers so each of their callbacks is
 * followed by sync(). It then creates the player and view and connects hooks_ to view actions,
 * before building the logic objects that read parts_ and hooks_. load() shows the window, and
 * start_panes() later creates placeholder panes whose real WebKit browsers arrive once the window
 * is mapped. Every view event runs the matching logic and then calls sync(), which pushes the
 * model in ui_ to the view and the desktop integration.
 */
#include "app/main/window_controller.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <glibmm/main.h>
#include <gtkmm/main.h>

#include "app/config_file.h"
#include "app/main/own_icon.h"
#include "app/window_load.h"
#include "common/file_trouble.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "common/server_address.h"
#include "engine/download_folder.h"
#include "shell/edge_zone.h"
#include "shell/label_colours.h"

namespace morvel {

namespace {

// "npc12" -> 12 when the name is prefix + a number.
int index_after(const std::string& name, const std::string& prefix) {
  // rfind(prefix, 0) tests whether the name starts with the prefix. A name equal to the prefix, or
  // with any non-digit after it, gives -1: "npc" and "npcx" give -1, while "npc07" gives 7.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
  int value = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    // Digits accumulate left to right, so "12" becomes 1 and then 1 * 10 + 2 = 12.
    value = value * 10 + (name[i] - '0');
  }
  return value;
}

ScreenArea measure_screen() {
  ScreenArea area;
  auto display = Gdk::Display::get_default();
  // This prefers the primary monitor and falls back to the first monitor when no primary is
  // reported.
  auto monitor = display ? display->get_primary_monitor() : Glib::RefPtr<Gdk::Monitor>();
  if (!monitor && display && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
  // With no display or no monitor, the area is returned as ScreenArea default-constructs it.
  if (!monitor) return area;
  Gdk::Rectangle work, whole;
  // The work area excludes panels and docks, while the geometry is the whole monitor; both are
  // passed on for the load to size the window.
  monitor->get_workarea(work);
  monitor->get_geometry(whole);
  area.work_width = work.get_width();
  area.work_height = work.get_height();
  area.screen_width = whole.get_width();
  area.screen_height = whole.get_height();
  return area;
}

// Coordinates are relative to the control, with both edges inside: with a height of 10, y = 10
// counts and y = 11 does not.
bool inside(const MouseEvent& e, const Control& c) {
  return e.x >= 0 && e.y >= 0 && e.x <= c.rect.width && e.y <= c.rect.height;
}

}  // namespace

WindowController::WindowController(std::string app_folder, ListPages& pages, ListFiles& lists)
    : folder_(std::move(app_folder)), pages_(pages), lists_(lists) {
  // Each wrapped source calls sync() after its own callback runs, so changes made from timers,
  // fetches, the tray or the channel reach the view.
  const AfterCallback after = [this] { sync(); };
  tray_ = std::make_unique<SyncedTray>(gtk_tray_, after);
  fetcher_ = std::make_unique<SyncedFetcher>(inet_, after);
  channel_ = std::make_unique<SyncedChannel>(gtk_channel_, after);
  timers_ = std::make_unique<SyncedTimerFactory>(timer_factory_, after);
  // Intervals are in milliseconds. timer1 and timer3 start enabled, while timer2 and timer4 start
  // disabled until some logic enables them.
  timer1_ = timers_->create(1000, true);
  timer2_ = timers_->create(2000, false);
  timer3_ = timers_->create(10, true);
  timer4_ = timers_->create(50000, false);

  // The player fetches ahead into the download folder, as the settings
  // dialog's page "缓存设置" says; a changed folder counts from the next start.
  const std::string config_file = join_path(folder_, kConfigFileName);
  MpvPlayer::Options player_options;
  // The download folder is read from the configuration once, here. The prefetch folder is a
  // ".morvel-prefetch" folder inside it.
  player_options.prefetch_folder =
      join_path(download_folder_of(config_file, ini_read(config_file, "S_q", "qvodw", "0")),
                ".morvel-prefetch");
  player_ = std::make_unique<MpvPlayer>(player_options);

  // parts_ holds raw pointers to objects owned by this controller, so anything keeping parts_ must
  // not outlive it.
  parts_.player = player_.get();
  parts_.inet = fetcher_.get();
  parts_.dialogs = &dialogs_;
  parts_.shell = &shell_;
  parts_.processes = &processes_;
  parts_.tray = tray_.get();
  parts_.power = &power_;
  parts_.pump = &pump_;
  parts_.app_folder = folder_;
  parts_.config_file = join_path(folder_, kConfigFileName);
  parts_.server = server_base_url(parts_.config_file);
  parts_.lists = &lists_;
  parts_.ui = &ui_;
  parts_.menus = &menus_;
  parts_.playback = &playback_state_;
  parts_.panes = &pane_state_;
  parts_.timer1 = timer1_.get();
  parts_.timer2 = timer2_.get();
  parts_.timer3 = timer3_.get();
  parts_.timer4 = timer4_.get();

  // The view draws from ui_ and only reflects changes to it when sync() calls view_->sync().
  view_ = std::make_unique<MainWindow>(ui_);
  view_->set_images(&images_);
  // The tray is given the folder where the window's own icon image is written.
  gtk_tray_.use_icon_folder(write_own_icon(images_.picture("icon")));
  dialogs_.set_parent(view_.get());
  // A chosen popup item runs through on_menu_item and then sync, just like other view events.
  popup_ = std::make_unique<PopupMenu>(*view_, [this](const std::string& item) {
    on_menu_item(item);
    sync();
  });

  hooks_.present = [this] {
    // The view is synced before it is presented, so it appears with the current state instead of
    // whatever it last drew.
    sync();
    view_->present();
  };
  hooks_.popup_menu = [this](const std::string& menu, std::optional<Point> at) {
    popup_->popup(menus_.menu(menu), at);
  };
  // The topmost setting takes effect through the view sync; the hook only forces one.
  hooks_.apply_topmost = [this] { sync(); };
  settings_ = std::make_unique<SettingsDialogController>(parts_, *view_, &images_);
  hooks_.open_settings = [this](int page) { settings_->open(page); };
  hooks_.repaint_settings = [this] { settings_->repaint(); };
  hooks_.close_windows = [this] {
    ui_.shown = false;  // nothing may show the window again while the run ends
    view_->hide();
    Gtk::Main::quit();
  };

  shell_tray_ = std::make_unique<ShellTray>(parts_, hooks_);
  window_shell_ = std::make_unique<WindowShell>(parts_, hooks_, *shell_tray_);
  quit_ = std::make_unique<QuitSequence>(parts_, hooks_, *shell_tray_);
  skins_ = std::make_unique<Skins>(parts_, hooks_);
  main_menu_ = std::make_unique<MainMenu>(parts_, hooks_, *window_shell_, *skins_);
  frame_mouse_ = std::make_unique<FrameMouse>(parts_, hooks_);
  hand_off_ = std::make_unique<HandOff>(parts_, hooks_);
  playback_ = std::make_unique<Playback>(parts_, clock_);
  roster_ = std::make_unique<PaneRoster>(parts_);
  // The factory calls create_browsers first, which returns at once if pane_factory_ already
  // exists. This guarantees pane_factory_ is set even when a floating window is asked for before
  // the scheduled browser creation.
  services_ = std::make_unique<OnlineServices>(
      parts_, hooks_, *timers_, [this]() -> std::unique_ptr<FloatingWindow> {
        create_browsers();  // a window asked for before the panes' browsers came
        return std::make_unique<GtkFloatingWindow>(pane_factory_->create());
      });
  engine_check_ = std::make_unique<EngineCheck>(parts_);
  list_management_ = std::make_unique<ListManagement>(parts_);
  // engine_check_ runs on every tick of timer3, created enabled with a 10 ms interval.
  timer3_->on_tick([this] { engine_check_->tick(); });
  // These three pointers are assigned only after the objects they point to have been built, so the
  // constructors above run before parts_ has them.
  parts_.window = window_shell_.get();
  parts_.quit = quit_.get();
  parts_.pane_commands = roster_.get();
  playback_->connect();
  player_->on_state_change([this] {
    // The playback monitor hears about the state change before the view is synced, so the sync
    // already shows the new state.
    playback_->monitor.state_changed();
    sync();
  });

  player_->on_full_screen([this](bool on) {
    // The view runs the given callback when it leaves video full screen on its own, and the player
    // is then told to leave it too.
    view_->set_video_full_screen(on, [this] {
      player_->set_full_screen(false);
      sync();
    });
  });
  view_->attach_player(player_->widget());
  view_->set_sink(this);
  // desktop_ is built last. Until it exists, sync() skips desktop_->update(), so earlier syncs
  // touch only the view.
  desktop_ = std::make_unique<DesktopCitizen>(parts_, *hand_off_, playback_->keys,
                                              playback_->volume, hooks_, *player_, gtk_tray_,
                                              *popup_, [this] { sync(); });

  // A message box lets other events run: it is shown from the main loop, never
  // in the middle of the list or configuration change that failed.
  on_file_trouble([this](const std::string& message) {
    // message is copied into the idle callback, because the caller's string may be gone by the
    // time the main loop runs it.
    Glib::signal_idle().connect_once([this, message] {
      dialogs_.message(message, "提示：");
      sync();
    });
  });
}

WindowController::~WindowController() {
  // A pending timeout or idle creation of the browsers would otherwise call into this controller
  // after it is gone.
  browsers_later_.disconnect();
  // Clearing the handler stops later file trouble from queueing dialogs on a destroyed controller.
  on_file_trouble({});
  // Detaching the sink stops the view from delivering events to this object while the members are
  // destroyed.
  view_->set_sink(nullptr);
  // The panes' handlers reach the logic: silence them before it goes.
  for (auto& pane : webkit_panes_) {
    if (pane) pane->set_events({});
  }
}

bool WindowController::load(const std::string& command, const std::string& start_folder) {
  // load_main_window calls start_panes through this callback, which creates the placeholder panes
  // that create_browsers later fills.
  WindowLoad load{parts_, *channel_, *skins_, *shell_tray_, *hand_off_, [this] { start_panes(); }};
  const WindowSettings settings = read_window_settings(parts_.config_file);
  if (load_main_window(load, command, start_folder, settings, measure_screen()) ==
      LoadOutcome::HandedOff) {
    // false means another running copy took the item, and main ends without running the main loop.
    return false;
  }
  view_->set_title(ui_.caption);
  // The first layout comes with the size the load gave the window.
  window_shell_->window_resized(ui_.inner_width(), ui_.inner_height());
  sync();
  // The browsers come once the window is on screen (and has drawn): starting
  // WebKit takes longer than everything else before the window shows. A
  // window that is not mapped soon gets them anyway.
  browsers_later_ = Glib::signal_timeout().connect(
      [this] {
        create_browsers();
        return false;
      },
      1000);
  view_->signal_map_event().connect(
      [this](GdkEventAny*) {
        // The fallback is dropped before the idle call is scheduled, so browsers are requested
        // once from this path. create_browsers itself ignores any later call.
        browsers_later_.disconnect();
        browsers_later_ = Glib::signal_idle().connect([this] {
          create_browsers();
          return false;
        });
        // Returning false lets other map handlers run too.
        return false;
      },
      false);
  // Showing comes after the map handler is connected, so the first map event cannot be missed.
  view_->show();
  sync();
  services_->start();
  // A signal or the machine's shutdown ends the run as the quit command does,
  // storing the playing item's position.
  session_end_ = std::make_unique<SessionEnd>([this] {
    // ttt_v is the same call the quit command uses, followed by a sync.
    quit_->ttt_v();
    sync();
  });
  return true;
}

// The built-in library server starts here, after the hand-off check, so a
// second start that hands its item over never takes a port. It listens at
// once; indexing runs on its own thread.
void WindowController::start_library() {
  // A server address set in the configuration takes precedence, and no built-in library is
  // started.
  if (!configured_server_url(parts_.config_file).empty()) return;
  library_ = std::make_unique<LibraryServer>(window_library_options(folder_, parts_.config_file));
  const std::string base = library_->start();
  // An empty base means the library did not start, and parts_.server keeps the address read from
  // the configuration.
  if (!base.empty()) parts_.server = base;
}

void WindowController::start_panes() {
  start_library();
  const AfterCallback after = [this] { sync(); };
  // Panes are numbered from 1 to kPaneCount, so the pane arrays need kPaneCount + 1 slots, with
  // slot 0 unused.
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    pending_panes_[i] = std::make_unique<PendingPane>();
    // Each pane is a PendingPane wrapped so its callbacks sync the view. The logic can use it at
    // once, before its WebKit browser exists.
    panes_[i] = std::make_unique<SyncedPane>(*pending_panes_[i], after);
    parts_.web[i] = panes_[i].get();
  }
  // parts_.web[3] and parts_.web[4] are handed to the list pages, which requires kPaneCount to be
  // at least 4.
  pages_.set_panes(parts_.web[3], parts_.web[4]);
  roster_->connect();
  roster_->load_first_pages();
}

void WindowController::create_browsers() {
  // Only the first call builds anything; the timeout, idle, map and floating-window paths may all
  // reach here.
  if (pane_factory_) return;
  pane_factory_ = std::make_unique<WebKitPaneFactory>(shell_);
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    webkit_panes_[i] = pane_factory_->create();
    view_->attach_pane(n, webkit_panes_[i]->widget());
    // This relies on start_panes having filled pending_panes_; each pending pane is attached to
    // its real browser here.
    pending_panes_[i]->attach(*webkit_panes_[i]);
  }
  sync();
}

void WindowController::sync() {
  // Handlers run inside view_->sync() or desktop_->update() may call sync() again; the flag turns
  // such nested calls into no-ops. Calls made before the view exists also do nothing.
  if (syncing_ || !view_) return;
  syncing_ = true;
  // set_skin returns true only when the skin changed, so the view reloads images only after a skin
  // switch.
  if (images_.set_skin(ui_.skin)) view_->images_changed();
  // The caption is compared with the last one applied, so the title is only set when it actually
  // changed.
  if (ui_.caption != applied_caption_) {
    applied_caption_ = ui_.caption;
    view_->set_title(applied_caption_);
  }
  view_->sync();
  if (desktop_) desktop_->update();
  syncing_ = false;
}

void WindowController::on_menu_item(const std::string& name) {
  // Each handler returns true when it owns the item, so the first match wins and roster_ receives
  // every item nobody else took.
  if (playback_->menu.click(name)) return;
  if (main_menu_->choose(name)) return;
  if (list_management_->menu_click(name)) return;
  roster_->menu_click(name);
}

bool WindowController::on_key(int key_code) {
  // Sync runs whether or not the key was handled, since the handler may have changed state either
  // way.
  const bool handled = playback_->keys.Form_KeyDown(key_code);
  sync();
  return handled;
}

void WindowController::on_resized(int width_px, int height_px) {
  window_shell_->window_resized(width_px, height_px);
  frame_mouse_->window_resized();
  sync();
}

void WindowController::on_moved(int left_px, int top_px) {
  // Only the window position is recorded, and no sync follows, so a move alone does not redraw.
  window_shell_->window_moved(left_px, top_px);
}

void WindowController::on_window_state(bool maximized, bool minimized) {
  window_shell_->window_state(maximized, minimized);
  sync();
}

void WindowController::on_drop(const std::vector<std::string>& items) {
  hand_off_->open_dropped(items);
  sync();
}

void WindowController::on_close_request() {
  shell_tray_->close();
  sync();
}

void WindowController::on_mouse(const std::string& control, const MouseEvent& e) {
  // The empty name is the window frame itself. Named controls are tried first as indexed buttons
  // and then by name.
  if (control.empty()) {
    on_frame_mouse(e);
  } else if (!route_indexed(control, e)) {
    on_player_block_mouse(control, e);
  }
  sync();
}

void WindowController::on_frame_mouse(const MouseEvent& e) {
  switch (e.type) {
    case MouseEvent::Press:
      apply(frame_mouse_->mouse_down(e.button, e.x, e.y), e);
      break;
    case MouseEvent::DoublePress:
      playback_->keys.Form_DblClick();
      break;
    case MouseEvent::Move:
      reset_label_colours(ui_, hooks_);
      // Label colours reset on every frame move, before the frame decides the cursor and drag.
      apply(frame_mouse_->mouse_move(e.button == 1, e.x, e.y), e);
      break;
    case MouseEvent::Release:
      apply(frame_mouse_->mouse_up(), e);
      break;
    default:
      break;
  }
}

void WindowController::apply(const FrameAction& action, const MouseEvent& e) {
  // The cursor is set on every frame event, even when no drag starts.
  view_->set_pointer(cursor_name(action.cursor));
  if (action.drag == FrameAction::Drag::Move) {
    MouseEvent press = e;
    // The move is started as a left-button press whatever button the frame event carried.
    press.button = 1;
    view_->begin_move(press);
  } else if (action.drag == FrameAction::Drag::Resize) {
    view_->begin_resize(action.edge, e);
  }
}

bool WindowController::route_indexed(const std::string& control, const MouseEvent& e) {
  // Only npc0 to npc15 are handled here. A name like "npc16" returns false and falls through to
  // the named controls, where it matches none, so only a move over it has an effect: resetting the
  // label colours.
  if (const int i = index_after(control, "npc"); i >= 0 && i < 16) {
    switch (e.type) {
      case MouseEvent::Press:
        window_shell_->npc_mouse_down(e.button);
        break;
      case MouseEvent::Release:
        // A click needs the release inside the button, so dragging off before letting go cancels
        // it.
        if (inside(e, ui_.npc[static_cast<std::size_t>(i)])) window_shell_->npc_Click(i);
        break;
      case MouseEvent::Move:
      case MouseEvent::Enter:
        window_shell_->npc_mouse_move(i, e.x, e.y);
        break;
      case MouseEvent::Leave:
        // Leave is passed as the position (-1, -1), which inside() would count as outside any
        // control.
        window_shell_->npc_mouse_move(i, -1, -1);
        break;
      default:
        break;
    }
    return true;
  }
  // The same pattern applies to bo_but0 to bo_but7, but press and click go to transport while
  // hover goes to skins_.
  if (const int i = index_after(control, "bo_but"); i >= 0 && i < 8) {
    switch (e.type) {
      case MouseEvent::Press:
        playback_->transport.bo_but_MouseDown(i, e.button);
        break;
      case MouseEvent::Release:
        if (inside(e, ui_.bo_but[static_cast<std::size_t>(i)])) {
          playback_->transport.bo_but_Click(i);
        }
        break;
      case MouseEvent::Move:
      case MouseEvent::Enter:
        skins_->bo_but_mouse_move(i, e.x, e.y);
        break;
      case MouseEvent::Leave:
        skins_->bo_but_mouse_move(i, -1, -1);
        break;
      default:
        break;
    }
    return true;
  }
  return false;
}

void WindowController::on_player_block_mouse(const std::string& c, const MouseEvent& e) {
  const bool press = e.type == MouseEvent::Press;
  const bool release = e.type == MouseEvent::Release;
  const bool move = e.type == MouseEvent::Move;
  SeekBarInput& seek = playback_->seek_bar;
  VolumeInput& volume = playback_->volume;
  // Each name handles only the event types shown. Other types on a known name, for example a
  // release on yin, do nothing and do not reset label colours.
  if (c == "gunt") {
    if (press) seek.gunt_MouseDown(e.button, e.x);
    if (release) seek.gunt_MouseUp();
  } else if (c == "gunt1") {
    if (move) seek.gunt1_MouseMove(e.button == 1, e.x);
    if (release) seek.gunt1_MouseUp();
  } else if (c == "gunt2") {
    if (press) seek.gunt2_MouseDown(e.button, e.x);
    if (release) seek.gunt2_MouseUp();
  } else if (c == "huan") {
    if (press) seek.huan_MouseDown(e.button, e.x);
    if (release) seek.huan_MouseUp();
  } else if (c == "yin") {
    if (press) volume.yin_MouseDown(e.button, e.x);
  } else if (c == "bo_y") {
    if (press) volume.bo_y_MouseDown(e.button, e.x);
  } else if (c == "bo_v") {
    if (move) volume.bo_v_MouseMove(e.button == 1, e.x);
  } else if (c == "Lqvod" || c == "Qvodx") {
    // The video surface sits above the label that takes its clicks, so a
    // press on the video reaches its container: both are the video.
    if (press) playback_->menu.Lqvod_MouseDown(e.button);
    if (e.type == MouseEvent::DoublePress) {
      if (view_->video_full_screen()) {
        // The full-screen state is read when the double press arrives, so one gesture either
        // leaves full screen or acts as a double-click, never both.
        player_->set_full_screen(false);  // a double click leaves full screen too
      } else {
        playback_->keys.Lqvod_DblClick();
      }
    }
  } else if (c == "adp") {
    if (press) playback_->menu.adp_MouseDown(e.button);
  } else if (c == "bo_ad") {
    if (press) playback_->menu.bo_ad_MouseDown(e.button);
  } else if (c == "jia") {
    // These labels act only when the release is inside them, so a press dragged off the label does
    // nothing.
    if (release && inside(e, ui_.jia)) roster_->jia_Click();
  } else if (c == "ggx") {
    if (release && inside(e, ui_.ggx)) roster_->ggx_Click();
  } else if (c == "gtv") {
    if (release && inside(e, ui_.gtv)) roster_->gtv_Click();
  } else if (c == "jbi") {
    // jbi and qk get hover colouring through hover_label, while La0 hands its hover to services_.
    if (move) hover_label(ui_.jbi);
    if (release && inside(e, ui_.jbi)) window_shell_->jbi_Click();
  } else if (c == "qk") {
    if (move) hover_label(ui_.qk);
    if (release && inside(e, ui_.qk)) list_management_->qk_Click();
  } else if (c == "La0") {
    if (move) services_->La_MouseMove();
    if (release && inside(e, ui_.La0)) services_->La_Click();
  } else if (move) {
    // A move over any other name, including ones not handled anywhere, resets the label colours.
    reset_label_colours(ui_, hooks_);
  }
}

}  // namespace morvel
