#pragma once
#include <gtkmm/window.h>

#include "app/window_settings.h"

namespace morvel {

// The frameless main window. It takes its size (in twips) from the settings.
class MainWindow : public Gtk::Window {
public:
  explicit MainWindow(const WindowSettings& settings);
};

}  // namespace morvel
