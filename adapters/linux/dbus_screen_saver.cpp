/*
 * Keeps the desktop from blanking while asked to, by taking one inhibition cookie from the first
 * session-bus screen-saver service that answers. inhibit() and release() only record what is
 * wanted and send calls without waiting; inhibited() then tries the next service on failure, keeps
 * the cookie, or returns it at once if a release came meanwhile. service_ remembers which service
 * gave the cookie, so its own release method is used.
 */
#include "adapters/linux/dbus_screen_saver.h"

#include <gio/gio.h>

namespace morvel {

namespace {

struct Service {
  const char* name;
  const char* path;
  const char* interface;
  const char* release;
};

constexpr Service kServices[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
     "UnInhibit"},
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
     "Uninhibit"},
};
constexpr std::size_t kServiceCount = sizeof kServices / sizeof kServices[0];
constexpr unsigned kGnomeInhibitIdle = 8;
constexpr int kReleaseAtEndMs = 1000;

// Each service takes its own Inhibit arguments: index 0 takes an application name and the reason,
// the other takes an application id, a zero window id, the reason and flags.
GVariant* inhibit_arguments(std::size_t service, const std::string& reason) {
  if (service == 0) return g_variant_new("(ss)", "Morvel", reason.c_str());
  return g_variant_new("(susu)", "morvel", 0u, reason.c_str(), kGnomeInhibitIdle);
}

}  // namespace

DbusScreenSaver::DbusScreenSaver() : cancellable_(g_cancellable_new()) {}

DbusScreenSaver::~DbusScreenSaver() {
  // Cancelled first, so that an Inhibit answer still on its way ends in inhibited() as CANCELLED
  // without touching this object.
  g_cancellable_cancel(cancellable_);
  if (bus_ && cookie_) {
    // The run is ending: wait for the release, so that it is done before the
    // process (and its bus connection) goes.
    const Service& s = kServices[service_];
    GVariant* reply = g_dbus_connection_call_sync(bus_, s.name, s.path, s.interface, s.release,
                                                  g_variant_new("(u)", *cookie_), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kReleaseAtEndMs,
                                                  nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }
  // A release sent just before must leave before the process does.
  if (bus_) g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
  g_object_unref(cancellable_);
  if (bus_) g_object_unref(bus_);
}

void DbusScreenSaver::inhibit(const std::string& reason) {
  wanted_ = true;
  reason_ = reason;
  // The reason is stored even while a call is pending, so a fallback to the next service asks with
  // the newest one.
  if (cookie_ || asking_) return;
  if (!bus_) bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus_) return;
  call_inhibit(service_);
}

void DbusScreenSaver::release() {
  wanted_ = false;
  if (!cookie_) return;  // an answer on its way is released when it arrives
  call_release(*cookie_);
  cookie_.reset();
}

void DbusScreenSaver::call_inhibit(std::size_t service) {
  asking_ = true;
  service_ = service;
  const Service& s = kServices[service];
  // NO_AUTO_START: a service that is not running fails here instead of being started, which sends
  // inhibited() on to the next one.
  g_dbus_connection_call(bus_, s.name, s.path, s.interface, "Inhibit",
                         inhibit_arguments(service, reason_), G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancellable_,
                         &DbusScreenSaver::inhibited, this);
}

void DbusScreenSaver::call_release(std::uint32_t cookie) {
  const Service& s = kServices[service_];
  g_dbus_connection_call(bus_, s.name, s.path, s.interface, s.release,
                         g_variant_new("(u)", cookie), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                         nullptr, nullptr, nullptr);
}

void DbusScreenSaver::inhibited(GObject* bus, GAsyncResult* result, void* self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);  // the object is gone
    return;
  }
  auto* saver = static_cast<DbusScreenSaver*>(self);
  saver->asking_ = false;
  if (!reply) {
    g_clear_error(&error);
    // No such service here: the next one, while the screen is still wanted.
    if (saver->wanted_ && saver->service_ + 1 < kServiceCount) {
      saver->call_inhibit(saver->service_ + 1);
    } else {
      // Example: a missing first service moves the request to index 1; if that one fails too,
      // service_ returns to 0 so the next inhibit() starts over.
      saver->service_ = 0;
    }
    return;
  }
  std::uint32_t cookie = 0;
  g_variant_get(reply, "(u)", &cookie);
  g_variant_unref(reply);
  if (saver->wanted_) {
    saver->cookie_ = cookie;
  } else {
    saver->call_release(cookie);
  }
}

}  // namespace morvel
