// The window's start-up: its load, the built-in library server, the panes
// and, once the window is on screen, their browsers.
#include "program/window_controller.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <glibmm/main.h>

#include "common/freed_memory.h"
#include "common/server_address.h"
#include "parts/app/browser_start.h"
#include "parts/app/window_load.h"
#include "views/shell/panes_in_sight.h"

namespace morvel {

namespace {

ScreenArea measure_screen() {
  ScreenArea area;
  auto display = Gdk::Display::get_default();
  auto monitor = display ? display->get_primary_monitor() : Glib::RefPtr<Gdk::Monitor>();
  if (!monitor && display && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
  if (!monitor) return area;
  Gdk::Rectangle work, whole;
  monitor->get_workarea(work);
  monitor->get_geometry(whole);
  area.work_width = work.get_width();
  area.work_height = work.get_height();
  area.screen_width = whole.get_width();
  area.screen_height = whole.get_height();
  return area;
}

}  // namespace

LoadOutcome WindowController::load(const HandOffMessage& message, SessionEnd& session_end) {
  WindowLoad load{.player = *player_,
                  .server = server_,
                  .ui = ui_,
                  .playback = playback_state_,
                  .panes = pane_state_,
                  .channel = *channel_,
                  .skins = *skins_,
                  .tray = *shell_tray_,
                  .hand_off = *hand_off_,
                  .start_panes = [this] { start_panes(); }};
  const WindowSettings settings = read_window_settings(config_file_);
  const LoadOutcome outcome = load_main_window(load, message, settings, measure_screen());
  if (outcome != LoadOutcome::Run) return outcome;
  view_->set_title(ui_.caption);
  // The first layout comes with the size the load gave the window.
  window_shell_->window_resized(ui_.inner_width(), ui_.inner_height());
  sync();
  // The browsers come once the window is on screen (parts/app/browser_start.h).
  browsers_later_ = Glib::signal_timeout().connect(
      [this] {
        start_browsers();
        return false;
      },
      kBrowsersUnmappedMs);
  view_->signal_map_event().connect(
      [this](GdkEventAny*) {
        browsers_later_.disconnect();
        if (!browsers_wait_for_picture(player_->state(), player_->frames_drawn())) {
          start_browsers();
          return false;
        }
        player_->on_frame_drawn([this] { browsers_after_picture(); });
        browsers_later_ = Glib::signal_timeout().connect(
            [this] {
              start_browsers();
              return false;
            },
            kBrowsersPictureWaitMs);
        return false;
      },
      false);
  view_->show();
  sync();
  services_->start();
  // A signal or the machine's shutdown ends the run as the quit command does,
  // storing the playing item's position.
  session_end.set_quit([this] {
    quit_->quit();
    sync();
  });
  session_end.watch_shutdown();
  return LoadOutcome::Run;
}

// The built-in library server starts here, after the hand-off check, so a
// second start that hands its item over never takes a port. It listens at
// once; indexing runs on its own thread.
void WindowController::start_library() {
  if (!configured_server_url(config_file_).empty()) return;
  LibraryServerOptions options = window_library_options(folder_, config_file_);
  page_skin_->store(ui_.skin);
  options.skin = [skin = page_skin_] { return skin->load(); };
  library_ = std::make_unique<LibraryServer>(std::move(options));
  const std::string base = library_->start();
  if (base.empty()) return;
  server_ = base;
  own_server_ = true;
}

void WindowController::start_panes() {
  start_library();
  const AfterCallback after = [this] { sync(); };
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    pending_panes_[i] = std::make_unique<PendingPane>();
    panes_[i] = std::make_unique<SyncedPane>(*pending_panes_[i], after);
    web_panes_[i] = panes_[i].get();
  }
  pages_.set_panes(web_panes_[kTaskListPane], web_panes_[kLocalListPane]);
  roster_->connect();
  // The first pages wait until their pane is seen; anything asked of a pane
  // later (a link, a list reloaded, a command acting through the pane) makes
  // its browser at once, so its handlers run as they always did.
  roster_->load_first_pages();
  for (int n = 1; n <= kPaneCount; ++n) {
    pending_panes_[static_cast<std::size_t>(n)]->on_demand([this, n] { want_browser(n); });
  }
}

// The first frame is drawn into the window, not yet on screen: the display
// server gets it once the paint is over. Started from the draw, WebKit's start
// (its module, its processes) took the cores first and the picture reached
// the screen only after the first browser was made, hundreds of ms late.
void WindowController::browsers_after_picture() {
  if (browsers_started_) return;
  browsers_later_.disconnect();
  browsers_later_ = Glib::signal_timeout().connect(
      [this] {
        // Runs after the paint; the round trip returns once the display
        // server has put the picture on screen.
        if (auto display = Gdk::Display::get_default()) display->sync();
        start_browsers();
        return false;
      },
      0);
}

void WindowController::start_browsers() {
  if (browsers_started_) return;
  browsers_started_ = true;
  browsers_later_.disconnect();
  // WebKit's module links on a thread from here, after the first picture:
  // loaded with the window, it took the cores the engine needed for it.
  preload_browser_module();
  want_seen_browsers();
  // The beacon has no place in the window: loading its page is all it does.
  // The built-in server answers it with no content, so a plain request does
  // the same without a browser; another server's page may run scripts.
  if (own_server_) {
    inet_.fetch(roster_->beacon_address(), [](const std::string&) {});
  } else {
    want_browser(kBeaconPane);
  }
}

void WindowController::want_seen_browsers() {
  if (!browsers_started_) return;
  const auto seen = panes_in_sight(ui_);
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (seen[i]) browser_wanted_[i] = true;
  }
  make_wanted_browsers();
}

void WindowController::want_browser(int n) {
  browser_wanted_[static_cast<std::size_t>(n)] = true;
  make_wanted_browsers();
}

// A browser wanted before the browsers' start (a pane asked something of
// early) is made with the seen ones, whatever else is wanted then.
void WindowController::make_wanted_browsers() {
  if (!browsers_started_ || browser_steps_.connected() || browsers_failed_) return;
  bool missing = false;
  for (int n = 1; n <= kPaneCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    missing = missing || (browser_wanted_[i] && !webkit_panes_[i]);
  }
  if (!missing) return;
  // A timer, not an idle call: while a film plays the window redraws all the
  // time, and idle calls (below redraws) would wait for its end.
  browser_steps_ = Glib::signal_timeout().connect([this] { return create_next_browser(); },
                                                  kBrowserStepMs);
}

BrowserFactory* WindowController::browser_factory() {
  if (pane_factory_ || browsers_failed_) return pane_factory_.get();
  std::string error;
  pane_factory_ = load_browser_factory(shell_, error);
  if (!pane_factory_) {
    // A broken install: the window still plays; the panes stay empty.
    browsers_failed_ = true;
    g_warning("web panes: %s", error.c_str());
    dialogs_.message("网页组件无法载入，网页窗格不可用：" + error, "提示：");
  }
  return pane_factory_.get();
}

bool WindowController::create_next_browser() {
  auto waiting = [this] {
    for (int n = 1; n <= kPaneCount; ++n) {
      const auto i = static_cast<std::size_t>(n);
      if (browser_wanted_[i] && !webkit_panes_[i]) return n;
    }
    return 0;
  };
  const int n = waiting();
  if (n == 0 || !browser_factory()) return false;
  const auto i = static_cast<std::size_t>(n);
  webkit_panes_[i] = pane_factory_->create_pane();
  view_->attach_pane(n, webkit_panes_[i]->widget());
  pending_panes_[i]->attach(*webkit_panes_[i]);
  sync();
  if (waiting() != 0) return true;
  player_->on_frame_drawn({});  // from the main loop, never from inside the handler
  // The browsers wanted so far are made: what their passing allocations freed goes back.
  return_freed_memory();
  return false;
}

}  // namespace morvel
