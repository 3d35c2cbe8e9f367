#include "platform/linux/logind_power.h"

#include <gio/gio.h>

namespace morvel {

namespace {
constexpr int kCallTimeoutMs = 10000;   // the window waits for the answer
}  // namespace

bool LogindPower::power_off(bool force) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // The forced power off comes at the end of an unattended playback: nobody
  // is there to answer a prompt, so it must not wait for one.
  const gboolean interactive = force ? FALSE : TRUE;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
      "PowerOff", g_variant_new("(b)", interactive), nullptr,
      interactive ? G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION : G_DBUS_CALL_FLAGS_NONE,
      kCallTimeoutMs, nullptr, &error);
  g_object_unref(bus);
  if (!reply) {
    g_clear_error(&error);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

}  // namespace morvel
