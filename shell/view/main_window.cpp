#include "shell/view/main_window.h"

namespace morvel {

MainWindow::MainWindow(const WindowSettings& settings) {
  set_title("Morvel");
  set_decorated(false);
  set_position(Gtk::WIN_POS_CENTER);
  set_default_size(settings.width_twips / kTwipsPerPixel, settings.height_twips / kTwipsPerPixel);
  override_background_color(Gdk::RGBA("#212121"));
}

}  // namespace morvel
