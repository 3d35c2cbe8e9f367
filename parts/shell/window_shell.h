#pragma once
#include "parts/shell/control.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/shell_tray.h"
#include "contracts/commands.h"

namespace morvel {

class Player;
struct PlaybackState;
struct WindowModel;

// The frameless main window's own buttons and modes: the title buttons and
// tabs (`press_window_button`), their hover faces and tooltip box, minimise, maximise
// within the work area, always on top, the side panels and compact mode.
// It changes the model; the view mirrors it after every call.
class WindowShell : public WindowCommands {
public:
  struct Deps {
    WindowModel& ui;
    ShellState& shell_state;         // its own: on top, compact mode, panels shown
    PlaybackState& playback;         // the swallowed click, the view compact mode keeps
    Player& player;                  // the volume the layout shows
    const std::string& config_file;  // the saved size compact mode returns to
    const ShellHooks& hooks;
    ShellTray& tray;                 // the close button
  };

  explicit WindowShell(const Deps& deps);

  // WindowCommands.
  void press_window_button(WindowButton button) override;
  void select_tab(WindowButton tab) override;
  void leave_compact() override;   // leave compact mode
  void set_on_top(bool on) override;   // the user's choice, as the title button makes it
  void tray_balloon(const std::string& text) override;
  void present_window() override;
  void hide_window() override;
  void minimize_window() override;
  void toggle_window() override;
  // As present_window, for a window hidden or minimised only (a shown one is
  // not raised).
  void present_if_hidden();
  void popup_menu(const std::string& name) override;

  // Asks the window manager to keep the window above the others or not, for
  // the while, leaving the user's choice as it is.
  void keep_above(bool on);

  // The view's window events. The window now has this inner size (pixels):
  // runs the layout, which may raise the size to its minimum.
  void window_resized(int width_px, int height_px);
  // The window now has its top-left corner here (screen pixels): the place
  // that restoring after a maximise returns to.
  void window_moved(int left_px, int top_px);
  // The window manager maximised, restored or minimised the window.
  void window_state(bool maximized, bool minimized);

  // Pointer over title button / tab `index` (x, y inside the button; pass a
  // point outside, such as (-1, -1), when the pointer leaves it). True while
  // the pointer is over a button that follows it (the view may grab it).
  bool window_button_hover(int index, int x, int y);
  // A button went down on a title button or tab; anything but the left one
  // (1) makes the next click do nothing.
  void window_button_down(int button);

private:
  int volume() const;
  void maximize();
  void restore();
  void choose_on_top(bool on);
  void enter_compact();

  Deps deps_;
  Rect restored_{};   // place and size before maximising
};

}  // namespace morvel
