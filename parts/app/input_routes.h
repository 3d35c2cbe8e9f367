#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parts/app/mouse_commands.h"
#include "parts/shell/mouse_event.h"
#include "parts/shell/window_model.h"

namespace morvel {

// Where the main window's mouse input goes: for each control and kind of
// event, the command it runs. Built once; the window surface is the control "".
// A control that takes the mouse is routed; one that only shows something is
// passive: the pointer moving over it only takes the labels' hover colours
// away. Every control the view sends is one or the other (tests hold that).
class InputRoutes {
public:
  // `ui` gives the controls' sizes: a click counts only when the button comes
  // up inside the control it went down on.
  InputRoutes(MouseCommands& commands, const WindowModel& ui);

  // Runs what the event asks for. False for a control that is neither routed
  // nor passive: it is treated as passive.
  bool dispatch(const std::string& control, const MouseEvent& event) const;

  bool routed(const std::string& control) const { return routed_.count(control) != 0; }
  static bool passive(const std::string& control);
  const std::set<std::string>& routed_controls() const { return routed_; }
  // The controls that take no input of their own.
  static const std::vector<std::string>& passive_controls();

private:
  using Handler = std::function<void(const MouseEvent&)>;
  void on(const std::string& control, MouseEvent::Type type, Handler handler);
  void on_click(const std::string& control, const Control& face, std::function<void()> click);
  void add_window_surface();
  void add_title_buttons();
  void add_transport_buttons();
  void add_seek_bar();
  void add_volume();
  void add_video();
  void add_buttons_and_labels();

  MouseCommands& commands_;
  const WindowModel& ui_;
  std::map<std::pair<std::string, MouseEvent::Type>, Handler> routes_;
  std::set<std::string> routed_;
};

}  // namespace morvel
