#include <gio/gio.h>
#include <gtkmm/main.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "parts/app/command_line.h"
#include "parts/app/hand_off_message.h"
#include "program/window_controller.h"
#include "parts/app/startup.h"
#include "parts/app/window_load.h"
#include "common/app_folder.h"
#include "common/folder_lock.h"
#include "common/utf.h"
#include "server/descriptor_limit.h"
#include "parts/lists/list_files.h"
#include "adapters/linux/gio_shell_launcher.h"
#include "adapters/linux/gtk_dialogs.h"
#include "adapters/linux/mpv_engine_library.h"
#include "adapters/linux/session_end.h"
#include "adapters/linux/sys_network_adapters.h"
#include "adapters/linux/system_clock.h"
#include "adapters/linux/unix_instance_channel.h"

namespace {

constexpr int kRefusedStatus = 1;
constexpr int kUsageStatus = 2;
// The running copy plays the items but could not record them.
constexpr int kNotRecordedStatus = 3;
constexpr auto kStartingCopyWait = std::chrono::seconds(5);

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Said on the terminal, and as a desktop notification when there is none (a
// start from the desktop; a notification, unlike a dialog, never holds this
// copy).
int report(const std::string& terminal_text, const std::string& notice, int status) {
  std::fprintf(stderr, "morvel: %s\n", terminal_text.c_str());
  if (isatty(STDERR_FILENO)) return status;
  // Two seconds at most: this copy must end whatever the notification service does.
  if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    const std::string text = morvel::valid_utf8(notice);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", "Morvel", 0u, "morvel", "Morvel", text.c_str(), nullptr,
                      nullptr, -1),
        nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
    g_object_unref(bus);
  }
  return status;
}

int report_not_opened(const std::string& terminal_text, const std::string& notice) {
  return report(terminal_text, notice, kRefusedStatus);
}

std::string listed(const morvel::HandOffMessage& message) {
  std::string items;
  for (const std::string& item : message.items) items += "\n" + item;
  return items;
}

// A running copy that did not take the items (stopped, busy, ending).
int report_refused(const morvel::HandOffMessage& message) {
  const std::string items = listed(message);
  return report_not_opened(std::string("the running Morvel window did not take ") +
                               (message.items.empty() ? "the request" : "the items") +
                               " (it may be busy or stopped); nothing was opened." + items,
                           "正在运行的 Morvel 没有响应，未能打开：" + items);
}

// The running copy opened the items but could not store them in its local
// play list (the list file or its folder is read-only): they play now and
// will not be in the list.
int report_not_recorded(const morvel::HandOffMessage& message) {
  const std::string items = listed(message);
  return report("the running Morvel window plays the items but could not record them in its "
                "local play list (the list cannot be written)." + items,
                "Morvel 正在播放，但未能记入本地播放列表：" + items, kNotRecordedStatus);
}

// A window of another session of this user (one started without the runtime
// folder where this start looked for it) has the application folder: a
// second window there would overwrite its lists and its library's port.
int report_folder_in_use(const std::string& folder, const morvel::HandOffMessage& message) {
  const std::string items = listed(message);
  return report_not_opened("another Morvel window uses " + folder +
                               " (from another session, where this start cannot reach it); "
                               "nothing was opened." + items,
                           "另一个 Morvel 窗口正在使用 " + folder + "，未能打开：" + items);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvel;
  // The engine starts threads for every file it opens; with glibc's default
  // of eight pools per core each keeps its own freed memory, and the program
  // grew by half over thirty clips. Two pools keep that growth small.
  mallopt(M_ARENA_MAX, 2);
  // The built-in library server holds a connection per client, slow ones too.
  raise_descriptor_limit();
  gtk_parse_args(&argc, &argv);  // takes the toolkit's own options out of argv
  std::error_code ec;
  const std::string start_folder = std::filesystem::current_path(ec).string();
  const CommandLine line =
      read_command_line(std::vector<std::string>(argv + 1, argv + argc), start_folder);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(usage_text(argv[0]).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(version_text().c_str(), stdout);
      return 0;
    case CommandLine::Action::UnknownOption:
      std::fprintf(stderr, "morvel: unknown option '%s'\nTry '%s --help'.\n",
                   line.bad_option.c_str(), argv[0]);
      return kUsageStatus;
    case CommandLine::Action::Open:
      break;
  }
  const HandOffMessage message{line.items, env("DESKTOP_STARTUP_ID"), env("XDG_ACTIVATION_TOKEN")};
  const std::string folder = locate_app_folder();
  std::optional<FolderLock> folder_lock;
  // A copy that holds the folder but does not answer yet is starting: its
  // channel comes up within moments of its lock.
  for (const auto given_up = std::chrono::steady_clock::now() + kStartingCopyWait;;) {
    // A second start only hands its items over: it ends before it loads the
    // engine, connects to the display or builds a window.
    UnixInstanceChannel channel;
    switch (hand_to_running_copy(channel, hand_off_text(message))) {
      case HandOffResult::Taken: return 0;
      case HandOffResult::NotRecorded: return report_not_recorded(message);
      case HandOffResult::Refused: return report_refused(message);
      case HandOffResult::NoRunningCopy: break;
    }
    folder_lock.emplace(folder);
    if (!folder_lock->held_by_another()) break;
    if (std::chrono::steady_clock::now() > given_up) return report_folder_in_use(folder, message);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The engine check needs libmpv loaded (a few hundred libraries); that runs
  // beside the toolkit's start.
  MpvEngineLibrary::preload();
  Gtk::Main kit(argc, argv);
  // libmpv refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");

  // From here on a signal ends the run, whatever dialog shows.
  SessionEnd session_end;

  ListPages pages(folder);
  ListFiles lists(folder, pages);
  {
    MpvEngineLibrary engine;
    GtkDialogs dialogs;
    GioShellLauncher shell;
    SysNetworkAdapters adapters;
    SystemClock clock;
    StartupContext ctx{folder, engine, dialogs, shell, adapters, clock, lists, pages};
    if (run_startup(ctx) == StartupOutcome::Exit || session_end.ended()) return 0;
  }

  WindowController window(folder, pages, lists);
  switch (window.load(message, session_end)) {
    case LoadOutcome::Run: break;
    case LoadOutcome::HandedOff: return 0;
    case LoadOutcome::HandedOffNotRecorded: return report_not_recorded(message);
    case LoadOutcome::HandOffRefused: return report_refused(message);
  }
  // Ended during the load (a question it asked): the quit has run.
  if (session_end.ended()) return 0;
  kit.run();
  return 0;
}
