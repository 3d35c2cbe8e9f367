#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ports/timer.h"
#include "parts/services/floating_window.h"
#include "parts/services/notice_scroller.h"
#include "parts/services/popup_window.h"
#include "parts/services/recommendation_window.h"
#include "parts/shell/shell_hooks.h"

namespace morvel {

class Dialogs;
class Fetcher;
class QuitCommand;
class WindowCommands;
class ShellLauncher;
struct PaneState;
struct WindowModel;

// The online extras the content server switches on: the update offer, the
// foot bar's notices, the advertising slots, the popup window and the
// recommendation window at quit. Fills the shell's update_check,
// quit_recommendation and notice_hover_reset hooks.
class OnlineServices {
public:
  // Makes one of the small windows with a web pane of its own.
  using WindowMaker = std::function<std::unique_ptr<FloatingWindow>()>;

  struct Deps {
    Fetcher& inet;
    Dialogs& dialogs;                // the update offer
    ShellLauncher& shell;            // the notices' links, the update installer
    QuitCommand& quit;               // after an accepted update
    WindowModel& ui;                 // the foot bar's notice it scrolls
    PaneState& panes;                // the advertising slots
    WindowCommands& window;          // hidden for good at quit
    const std::string& server;
    const std::string& app_folder;   // where an update installer may wait
    ShellHooks& hooks;               // filled here
    TimerFactory& timers;
    WindowMaker make_window;
  };

  explicit OnlineServices(Deps deps);
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // Arms the server check: once, 6 seconds from now.
  void start();
  // The server check: switches, update offer, popup, notices, slots, once the
  // server has answered.
  void server_check_tick();
  // The main menu's update check.
  void check_for_update();
  // At quit, after the windows closed: stops the extras, and when the server
  // asked for it shows the recommendation window, returning once it closed.
  void quit_recommendation();

  // Mouse on the foot bar's notice (La0), and elsewhere on the foot bar.
  void hover_notice() { notices_.hover_notice(); }
  void click_notice() { notices_.click_notice(); }
  void notice_hover_reset() { notices_.hover_reset(); }

  bool recommends_at_quit() const { return recommend_at_quit_; }
  const std::string& latest_ver() const { return latest_ver_; }
  const NoticeScroller& notices() const { return notices_; }

private:
  void apply_switches(const std::string& text);
  bool offer_update();
  void load_notices();
  void load_popup();

  Deps deps_;
  FetchSlot switch_fetch_;   // lib/wen.txt
  FetchSlot notice_fetch_;   // lib/gun.txt
  std::unique_ptr<Timer> server_check_timer_;   // made by start()
  std::unique_ptr<Timer> notice_scroll_timer_;
  NoticeScroller notices_;
  std::unique_ptr<PopupWindow> popup_;
  std::unique_ptr<RecommendationWindow> recommendation_;
  bool recommend_at_quit_ = false;  // the server's switch: the recommendation window at quit
  std::string latest_ver_;
  bool quitting_ = false;
};

}  // namespace morvel
