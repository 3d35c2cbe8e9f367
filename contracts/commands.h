#pragma once
#include <string>

#include "contracts/window_ids.h"

namespace morvel {

// Which way an episode step goes: to the one before or the one after.
enum class Direction { Previous, Next };

// What each subsystem of the main window offers the others. A part takes the
// commands it calls as constructor arguments; the window binds them to the parts
// that offer them (CommandRelay), tests to recorders.

class TransportCommands {   // playback
public:
  virtual ~TransportCommands() = default;
  // A transport button's command, as its click runs it.
  virtual void transport_command(TransportButton button) = 0;
  // What the main area shows.
  virtual void show_view(MainView view) = 0;
  // Plays a local file or address in the player as a newly opened item; it
  // joins the local list.
  virtual void play_file(const std::string& path) = 0;
};

class EpisodeCommands {     // playback
public:
  virtual ~EpisodeCommands() = default;
  virtual void prepare_next_episode() = 0;
  virtual void step_episode(Direction direction) = 0;
};

class PaneCommands {        // panes
public:
  virtual ~PaneCommands() = default;
  virtual void close_web_view() = 0;   // close the web view
  virtual void close_tv_view() = 0;   // close the TV view
  virtual void clear_episode_list() = 0;   // an item of no title plays
};

class WindowCommands {      // shell
public:
  virtual ~WindowCommands() = default;
  // A title button, tab or splitter of the window, as its click runs it.
  virtual void press_window_button(WindowButton button) = 0;
  // Shows a main tab or side tab (kPlayerTab, kEpisodesTab, ...) as its click does.
  virtual void select_tab(WindowButton tab) = 0;
  virtual void leave_compact() = 0;
  // Keeps the window above the others (true) or not, as the user's choice.
  virtual void set_on_top(bool on) = 0;
  virtual void tray_balloon(const std::string& text) = 0;
  // The window shown, not minimised and raised above the others.
  virtual void present_window() = 0;
  // The window hidden (to the tray) or minimised.
  virtual void hide_window() = 0;
  virtual void minimize_window() = 0;
  // The tray icon's click: a minimised window comes back; otherwise a shown
  // window hides and a hidden one shows and rises.
  virtual void toggle_window() = 0;
  // Pops up one of the program's menus ("main", "catalog", "list_entry", "list",
  // "player") at the pointer.
  virtual void popup_menu(const std::string& name) = 0;
};

class QuitCommand {         // engine
public:
  virtual ~QuitCommand() = default;
  virtual void quit() = 0;
};

}  // namespace morvel
