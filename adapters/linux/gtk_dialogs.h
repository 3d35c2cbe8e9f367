#pragma once
#include <gtkmm/window.h>

#include "ports/dialogs.h"

namespace morvel {

// Modal GTK message boxes and choosers over a parent window (none at start-up).
class GtkDialogs : public Dialogs {
public:
  void set_parent(Gtk::Window* parent) { parent_ = parent; }

  void message(const std::string& text, const std::string& title) override;
  bool ask_yes_no(const std::string& text, const std::string& title) override;
  std::string pick_open_file(const std::string& title, const std::string& filter) override;
  std::string pick_folder(const std::string& initial, const std::string& title) override;

  // The run is ending: every dialog open now closes unanswered (a question
  // reads as "no", a chooser as cancelled) and none shows from now on.
  static void end_all();

private:
  Gtk::Window* parent_ = nullptr;
};

}  // namespace morvel
