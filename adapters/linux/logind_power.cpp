#include "adapters/linux/logind_power.h"

#include <gio/gio.h>

#include <string>

namespace morvel {

namespace {

constexpr int kCallTimeoutMs = 10000;   // the window waits for the answer
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

// logind's own answer to whether this user may switch the machine off now:
// "yes", "challenge" (only after authorisation), "no" or "na".
std::string may_power_off(GDBusConnection* bus) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, kLogin, kPath, kManager, "CanPowerOff",
                                                nullptr, G_VARIANT_TYPE("(s)"),
                                                G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                                                &error);
  if (!reply) {
    g_clear_error(&error);
    return "na";
  }
  const gchar* answer = nullptr;
  g_variant_get(reply, "(&s)", &answer);
  std::string out = answer ? answer : "na";
  g_variant_unref(reply);
  return out;
}

}  // namespace

bool LogindPower::power_off(bool force) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // The forced power off comes at the end of an unattended playback: nobody
  // is there to answer a prompt, so it must not wait for one, and it is only
  // asked for when logind says it is allowed without one.
  const gboolean interactive = force ? FALSE : TRUE;
  const std::string allowed = may_power_off(bus);
  if (allowed == "no" || allowed == "na" || (!interactive && allowed != "yes")) {
    g_object_unref(bus);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, kLogin, kPath, kManager, "PowerOff", g_variant_new("(b)", interactive), nullptr,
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
