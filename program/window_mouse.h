/*
 * Declares WindowMouse, the MouseCommands implementation that WindowController builds in
 * route_input once every part exists and then hands to InputRoutes. It keeps no state of its own
 * beyond Parts, a bundle of references to the window model, the hooks, the logic parts, the view
 * and the player, which each override reaches through.
 */
#pragma once
#include "parts/app/mouse_commands.h"
#include "parts/lists/list_management.h"
#include "parts/panes/pane_roster.h"
#include "ports/player.h"
#include "parts/playback/playback.h"
#include "parts/services/online_services.h"
#include "parts/shell/frame_mouse.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/skins.h"
#include "views/shell/main_window.h"
#include "parts/shell/window_model.h"
#include "parts/shell/window_shell.h"

namespace morvel {

// The main window's parts behind the mouse commands: each command goes to the
// part that owns it, and frame drags go to the window manager through the view.
class WindowMouse : public MouseCommands {
public:
  // Holds references only, so every object named here must outlive the WindowMouse; the hooks are
  // only read, for resetting label colours.
  struct Parts {
    WindowModel& ui;
    const ShellHooks& hooks;
    WindowShell& window;
    Skins& skins;
    FrameMouse& frame;
    Playback& playback;
    PaneRoster& panes;
    ListManagement& lists;
    OnlineServices& services;
    MainWindow& view;
    Player& player;
  };
  // Parts is taken by value, but copying it copies the references, not the objects behind them.
  explicit WindowMouse(Parts parts) : p_(parts) {}

  void frame_press(const MouseEvent& e) override;
  void frame_move(const MouseEvent& e) override;
  void frame_release(const MouseEvent& e) override;
  void window_double_click() override;
  void title_button_press(int button) override;
  void title_button_click(WindowButton button) override;
  void title_button_hover(int index, int x, int y) override;
  void transport_press(int index, int button) override;
  void transport_click(TransportButton button) override;
  void transport_hover(int index, int x, int y) override;
  void seek_track_press(int button, int x) override;
  void seek_track_release() override;
  void seek_thumb_press(int button, double root_x) override;
  void seek_thumb_drag(bool left_held, double root_x) override;
  void seek_thumb_release() override;
  void seek_played_press(int button, int x) override;
  void seek_played_release() override;
  void seek_downloaded_press(int button, int x) override;
  void seek_downloaded_release() override;
  void volume_track_press(int button, int x) override;
  void volume_level_press(int button, int x) override;
  void volume_knob_drag(bool left_held, int x) override;
  void volume_wheel(int notches) override;
  void video_press(int button) override;
  void video_double_click() override;
  // The one query among the commands: it answers from the view and changes nothing.
  bool video_full_screen() const override;
  void leave_full_screen() override;
  void advert_press(int button) override;
  void advert_bar_press(int button) override;
  void retry_catalog() override;
  void close_web_view() override;
  void close_tv_view() override;
  void hover_compact_close() override;
  void leave_compact_mode() override;
  void hover_clear_list() override;
  void clear_list() override;
  void hover_notice() override;
  void open_notice() override;
  void leave_labels() override;

private:
  // Shared by the three frame handlers: maps FrameMouse's answer onto the view's pointer and
  // window-manager drags.
  void apply(const FrameAction& action, const MouseEvent& e);
  Parts p_;
};

}  // namespace morvel
