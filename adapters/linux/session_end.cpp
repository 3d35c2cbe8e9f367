#include "adapters/linux/session_end.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

#include "adapters/linux/gtk_dialogs.h"

namespace morvel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kCallTimeoutMs = 2000;   // at start-up: never hold the window for long
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

}  // namespace

SessionEnd::SessionEnd() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    signal_sources_[i] = g_unix_signal_add(kSignals[i], &SessionEnd::on_signal, this);
  }
}

void SessionEnd::watch_shutdown() {
  if (system_bus_) return;
  // No system bus (a test display, a container): the signals still work.
  system_bus_ = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
  if (!system_bus_) return;
  shutdown_watch_ = g_dbus_connection_signal_subscribe(
      system_bus_, kLogin, kManager, "PrepareForShutdown", kPath, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      reinterpret_cast<GDBusSignalCallback>(&SessionEnd::on_prepare_for_shutdown), this, nullptr);
  take_delay_lock();
}

SessionEnd::~SessionEnd() {
  for (unsigned source : signal_sources_) {
    if (source) g_source_remove(source);
  }
  if (system_bus_) {
    if (shutdown_watch_) g_dbus_connection_signal_unsubscribe(system_bus_, shutdown_watch_);
    g_object_unref(system_bus_);
  }
  release_delay_lock();
}

int SessionEnd::on_signal(void* self) {
  static_cast<SessionEnd*>(self)->run_quit();
  return G_SOURCE_CONTINUE;   // a second signal finds the quit under way
}

void SessionEnd::on_prepare_for_shutdown(GDBusConnection*, const char*, const char*,
                                         const char*, const char*, void* parameters,
                                         void* self) {
  gboolean starting = FALSE;
  g_variant_get(static_cast<GVariant*>(parameters), "(b)", &starting);
  if (starting) static_cast<SessionEnd*>(self)->run_quit();
}

void SessionEnd::run_quit() {
  ended_ = true;
  if (quit_) quit_();
  // After the quit, which stored what a quit stores: the dialogs' answers
  // (none) can no longer act on lists the quit has just written.
  GtkDialogs::end_all();
  release_delay_lock();   // done: logind may go on
}

void SessionEnd::take_delay_lock() {
  GUnixFDList* fds = nullptr;
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
      system_bus_, kLogin, kPath, kManager, "Inhibit",
      g_variant_new("(ssss)", "shutdown", "Morvel", "Saving the playing item's position",
                    "delay"),
      G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &fds, nullptr,
      &error);
  if (!reply) {
    g_clear_error(&error);
    return;
  }
  gint32 index = -1;
  g_variant_get(reply, "(h)", &index);
  g_variant_unref(reply);
  if (fds) {
    delay_lock_ = g_unix_fd_list_get(fds, index, nullptr);
    g_object_unref(fds);
  }
}

void SessionEnd::release_delay_lock() {
  if (delay_lock_ >= 0) close(delay_lock_);
  delay_lock_ = -1;
}

}  // namespace morvel
