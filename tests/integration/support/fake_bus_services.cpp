#include "tests/integration/support/fake_bus_services.h"

#include <gio/gio.h>

#include <algorithm>

namespace morvel::testing {

FakeBusService::FakeBusService(const char* name, const char* path, const char* xml)
    : path_(path), info_(g_dbus_node_info_new_for_xml(xml, nullptr)) {
  // Only the acquired handler is set, so losing the name later leaves owned_ unchanged.
  owner_ = g_bus_own_name(G_BUS_TYPE_SESSION, name, G_BUS_NAME_OWNER_FLAGS_NONE,
                          &FakeBusService::acquired, nullptr, nullptr, this, nullptr);
}

FakeBusService::~FakeBusService() {
  // The object is unregistered before the name is released and the connection dropped; object_ is
  // 0 if the name was never acquired.
  if (bus_ && object_) g_dbus_connection_unregister_object(bus_, object_);
  g_bus_unown_name(owner_);
  if (bus_) g_object_unref(bus_);
  if (info_) g_dbus_node_info_unref(info_);
}

void FakeBusService::acquired(GDBusConnection* bus, const char*, void* self) {
  auto* service = static_cast<FakeBusService*>(self);
  // The table is static, so it outlives every registration; set_property is null, so properties
  // are read-only.
  static const GDBusInterfaceVTable table = {&FakeBusService::method, &FakeBusService::get,
                                             nullptr, {}};
  service->bus_ = G_DBUS_CONNECTION(g_object_ref(bus));
  service->object_ = g_dbus_connection_register_object(
      bus, service->path_.c_str(), service->info_->interfaces[0], &table, service, nullptr,
      nullptr);
  service->owned_ = true;
}

void FakeBusService::method(GDBusConnection*, const char* sender, const char*, const char*,
                            const char* name, GVariant* parameters,
                            GDBusMethodInvocation* invocation, void* self) {
  auto* service = static_cast<FakeBusService*>(self);
  gchar* args = g_variant_print(parameters, FALSE);
  service->calls.push_back(std::string(name) + " " + args);
  service->callers.push_back(sender ? sender : "");
  g_free(args);
  // A null answer sends a reply with no values; the floating GVariant is consumed by the
  // invocation.
  g_dbus_method_invocation_return_value(invocation, service->answer(name, parameters));
}

GVariant* FakeBusService::get(GDBusConnection*, const char*, const char*, const char*,
                              const char* name, GError** error, void* self) {
  GVariant* value = static_cast<FakeBusService*>(self)->property(name);
  // A null property reaches the caller as an UnknownProperty error that carries the name.
  if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "%s", name);
  return value;
}

FakeScreenSaver::FakeScreenSaver()
    : FakeBusService("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                     "<node><interface name='org.freedesktop.ScreenSaver'>"
                     "<method name='Inhibit'><arg direction='in' type='s'/>"
                     "<arg direction='in' type='s'/><arg direction='out' type='u'/></method>"
                     "<method name='UnInhibit'><arg direction='in' type='u'/></method>"
                     "</interface></node>") {}

int FakeScreenSaver::count(const std::string& method) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
    // Matches the method name plus a space at the start of each record, so counting "Inhibit"
    // never counts "UnInhibit" calls.
    return c.rfind(method + " ", 0) == 0;
  }));
}

GVariant* FakeScreenSaver::answer(const std::string& method, GVariant*) {
  // Cookies count up from 1 for each object; UnInhibit and every other method get an empty reply.
  if (method == "Inhibit") return g_variant_new("(u)", next_cookie_++);
  return nullptr;
}

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher()
    : FakeBusService("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                     "<node><interface name='org.kde.StatusNotifierWatcher'>"
                     "<method name='RegisterStatusNotifierItem'>"
                     "<arg direction='in' type='s'/></method>"
                     "<method name='RegisterStatusNotifierHost'>"
                     "<arg direction='in' type='s'/></method>"
                     "<property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
                     "<property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
                     "<property name='ProtocolVersion' type='i' access='read'/>"
                     "</interface></node>") {}

GVariant* FakeStatusNotifierWatcher::answer(const std::string&, GVariant*) { return nullptr; }

GVariant* FakeStatusNotifierWatcher::property(const std::string& name) {
  if (name == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
  if (name == "ProtocolVersion") return g_variant_new_int32(0);
  if (name == "RegisteredStatusNotifierItems") return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

}  // namespace morvel::testing
