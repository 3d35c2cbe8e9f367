#include <gtkmm/application.h>

#include <clocale>

#include "app/app_folder.h"
#include "app/command_line.h"
#include "app/config_file.h"
#include "app/startup.h"
#include "app/window_settings.h"
#include "common/paths.h"
#include "lists/list_files.h"
#include "platform/linux/gio_shell_launcher.h"
#include "platform/linux/gtk_dialogs.h"
#include "platform/linux/mpv_engine_library.h"
#include "platform/linux/sys_network_adapters.h"
#include "platform/linux/system_clock.h"
#include "shell/view/main_window.h"

int main(int argc, char** argv) {
  using namespace morvel;
  // The application parses no options of its own: the only argument is the
  // item to play, handed to the window below.
  const std::string command = command_text(argc, argv);
  auto app = Gtk::Application::create("org.morvel.Morvel", Gio::APPLICATION_NON_UNIQUE);
  app->register_application();
  // libmpv refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");

  const std::string folder = locate_app_folder();
  MpvEngineLibrary engine;
  GtkDialogs dialogs;
  GioShellLauncher shell;
  SysNetworkAdapters adapters;
  SystemClock clock;
  ListPages pages(folder);
  ListFiles lists(folder, pages);
  StartupContext ctx{folder, engine, dialogs, shell, adapters, clock, lists, pages};
  if (run_startup(ctx) == StartupOutcome::Exit) return 0;

  const WindowSettings settings = read_window_settings(join_path(folder, kConfigFileName));
  WindowModel model;
  model.width_twips = settings.width_twips;
  model.height_twips = settings.height_twips;
  MainWindow window(model);
  dialogs.set_parent(&window);
  static_cast<void>(command);  // opened by the window once it plays items
  return app->run(window, 1, argv);
}
