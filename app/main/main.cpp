#include <gtkmm/main.h>

#include <malloc.h>

#include <clocale>
#include <filesystem>

#include "app/command_line.h"
#include "app/main/window_controller.h"
#include "app/startup.h"
#include "app/window_load.h"
#include "common/app_folder.h"
#include "lists/list_files.h"
#include "platform/linux/gio_shell_launcher.h"
#include "platform/linux/gtk_dialogs.h"
#include "platform/linux/mpv_engine_library.h"
#include "platform/linux/sys_network_adapters.h"
#include "platform/linux/system_clock.h"
#include "platform/linux/unix_instance_channel.h"

int main(int argc, char** argv) {
  using namespace morvel;
  // The engine starts threads for every file it opens; with glibc's default
  // of eight pools per core each keeps its own freed memory, and the program
  // grew by half over thirty clips. Two pools keep that growth small.
  mallopt(M_ARENA_MAX, 2);
  gtk_parse_args(&argc, &argv);  // takes the toolkit's own options out of argv
  const std::string command = command_text(argc, argv);
  std::error_code ec;
  const std::string start_folder = std::filesystem::current_path(ec).string();
  {
    // A second start only hands its item over: it ends before it loads the
    // engine, connects to the display or builds a window.
    UnixInstanceChannel channel;
    if (hand_to_running_copy(channel, command, start_folder)) return 0;
  }
  // The engine check needs libmpv loaded (a few hundred libraries); that runs
  // beside the toolkit's start.
  MpvEngineLibrary::preload();
  Gtk::Main kit(argc, argv);
  // libmpv refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");

  const std::string folder = locate_app_folder();
  ListPages pages(folder);
  ListFiles lists(folder, pages);
  {
    MpvEngineLibrary engine;
    GtkDialogs dialogs;
    GioShellLauncher shell;
    SysNetworkAdapters adapters;
    SystemClock clock;
    StartupContext ctx{folder, engine, dialogs, shell, adapters, clock, lists, pages};
    if (run_startup(ctx) == StartupOutcome::Exit) return 0;
  }

  WindowController window(folder, pages, lists);
  if (!window.load(command, start_folder)) return 0;  // handed to the running copy
  kit.run();
  return 0;
}
