#pragma once
#include <stdexcept>
#include <string>

#include "contracts/commands.h"

namespace morvel {

// The parts of the window call each other in a circle (playback asks the shell
// to switch tabs, the shell asks playback to stop), so none can be built after
// all those it calls. Each part gets the relay as the commands it calls, and the
// window binds the relay to the parts that offer them once all are built. A
// call before that is a wiring fault and throws instead of being dropped.
class CommandRelay final : public TransportCommands,
                           public EpisodeCommands,
                           public PaneCommands,
                           public WindowCommands,
                           public QuitCommand {
public:
  void bind(TransportCommands& target) { transport_ = &target; }
  void bind(EpisodeCommands& target) { episodes_ = &target; }
  void bind(PaneCommands& target) { panes_ = &target; }
  void bind(WindowCommands& target) { window_ = &target; }
  void bind(QuitCommand& target) { quit_ = &target; }

  void transport_command(TransportButton button) override { to(transport_).transport_command(button); }
  void show_view(MainView view) override { to(transport_).show_view(view); }
  void play_file(const std::string& path) override { to(transport_).play_file(path); }
  void prepare_next_episode() override { to(episodes_).prepare_next_episode(); }
  void step_episode(Direction direction) override { to(episodes_).step_episode(direction); }
  void close_web_view() override { to(panes_).close_web_view(); }
  void close_tv_view() override { to(panes_).close_tv_view(); }
  void clear_episode_list() override { to(panes_).clear_episode_list(); }
  void press_window_button(WindowButton button) override { to(window_).press_window_button(button); }
  void select_tab(WindowButton tab) override { to(window_).select_tab(tab); }
  void leave_compact() override { to(window_).leave_compact(); }
  void set_on_top(bool on) override { to(window_).set_on_top(on); }
  void tray_balloon(const std::string& text) override { to(window_).tray_balloon(text); }
  void present_window() override { to(window_).present_window(); }
  void hide_window() override { to(window_).hide_window(); }
  void minimize_window() override { to(window_).minimize_window(); }
  void toggle_window() override { to(window_).toggle_window(); }
  void popup_menu(const std::string& name) override { to(window_).popup_menu(name); }
  void quit() override { to(quit_).quit(); }

private:
  template <class Commands>
  static Commands& to(Commands* target) {
    if (!target) throw std::logic_error("a command was called before its part was bound");
    return *target;
  }

  TransportCommands* transport_ = nullptr;
  EpisodeCommands* episodes_ = nullptr;
  PaneCommands* panes_ = nullptr;
  WindowCommands* window_ = nullptr;
  QuitCommand* quit_ = nullptr;
};

}  // namespace morvel
