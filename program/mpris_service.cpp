/*
 * Publishes the player on the session bus under the MPRIS names, with the methods and properties
 * given by the embedded interface XML. The constructor asks for the bus name. Once the bus is
 * acquired, on_bus registers one object path that serves both the root and the player interfaces
 * through one callback table. Method calls and property writes go to the MediaRemote and are
 * followed by after_command, while property reads ask the remote for a fresh status. update()
 * compares the remote's status with published_, the figures last announced, and emits
 * PropertiesChanged and Seeked for what differs.
 */
#include "program/mpris_service.h"

#include <gio/gio.h>

#include <cstring>
#include <string_view>

#include "common/utf.h"

// Embedded texts: the interface description, parsed as XML, and the desktop entry, whose MimeType
// line lists what the player opens.
extern const unsigned char mpris_xml[];
extern const std::size_t mpris_xml_size;
extern const unsigned char desktop_entry[];
extern const std::size_t desktop_entry_size;

namespace morvel {

namespace {

constexpr const char* kBusName = "org.mpris.MediaPlayer2.morvel";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Parsed once on first use and kept for the whole run; it is null when the XML does not parse,
// which the constructor checks before it asks for the name.
GDBusNodeInfo* interface_description() {
  static GDBusNodeInfo* info = [] {
    const std::string xml(reinterpret_cast<const char*>(mpris_xml), mpris_xml_size);
    return g_dbus_node_info_new_for_xml(xml.c_str(), nullptr);
  }();
  return info;
}

constexpr std::string_view kSchemeType = "x-scheme-handler/";

// What the desktop entry offers to open, one list for both: its media types
// (`schemes` false), or the schemes it handles besides files and the web.
GVariant* entry_list(bool schemes) {
  const std::string_view entry(reinterpret_cast<const char*>(desktop_entry), desktop_entry_size);
  GVariantBuilder types;
  g_variant_builder_init(&types, G_VARIANT_TYPE("as"));
  if (schemes) {
    for (const char* scheme : {"file", "http", "https"}) g_variant_builder_add(&types, "s", scheme);
  }
  // The leading newline matches the key only at the start of a line. For example,
  // "MimeType=video/mp4;x-scheme-handler/rtsp;" gives "video/mp4" for media types, and "file",
  // "http", "https", "rtsp" for schemes. The trailing ';' empties the list and ends the loop, and
  // an empty entry between two semicolons is skipped.
  constexpr std::string_view kKey = "\nMimeType=";
  const std::size_t at = entry.find(kKey);
  if (at != std::string_view::npos) {
    std::string_view list = entry.substr(at + kKey.size());
    list = list.substr(0, list.find('\n'));
    while (!list.empty()) {
      const std::size_t end = list.find(';');
      std::string_view type = list.substr(0, end);
      const bool scheme = type.substr(0, kSchemeType.size()) == kSchemeType;
      if (scheme) type.remove_prefix(kSchemeType.size());
      if (!type.empty() && scheme == schemes) {
        g_variant_builder_add(&types, "s", std::string(type).c_str());
      }
      if (end == std::string_view::npos) break;
      list.remove_prefix(end + 1);
    }
  }
  return g_variant_builder_end(&types);
}

// Builds the Metadata map. The trackid key is always present; the other keys appear only when a
// track is loaded, and the length only when it is positive.
GVariant* metadata(const RemoteStatus& s) {
  GVariantBuilder map;
  g_variant_builder_init(&map, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&map, "{sv}", "mpris:trackid", g_variant_new_object_path(s.track_id.c_str()));
  if (s.track_id != kNoTrack) {
    if (s.length_us > 0) {
      g_variant_builder_add(&map, "{sv}", "mpris:length", g_variant_new_int64(s.length_us));
    }
    // D-Bus strings must be UTF-8: a name from the file system may not be.
    g_variant_builder_add(&map, "{sv}", "xesam:title",
                          g_variant_new_string(valid_utf8(s.title).c_str()));
    g_variant_builder_add(&map, "{sv}", "xesam:url",
                          g_variant_new_string(valid_utf8(s.url).c_str()));
  }
  return g_variant_builder_end(&map);
}

// Fixed answers for the root interface. Fullscreen depends on the window, so on_get answers it.
// Any other name gives null, which on_get turns into an UnknownProperty error.
GVariant* root_property(const char* name) {
  if (!std::strcmp(name, "CanQuit") || !std::strcmp(name, "CanRaise")) {
    return g_variant_new_boolean(TRUE);
  }
  if (!std::strcmp(name, "HasTrackList")) return g_variant_new_boolean(FALSE);
  if (!std::strcmp(name, "CanSetFullscreen")) return g_variant_new_boolean(TRUE);
  if (!std::strcmp(name, "Identity")) return g_variant_new_string("Morvel");
  if (!std::strcmp(name, "DesktopEntry")) return g_variant_new_string("morvel");
  if (!std::strcmp(name, "SupportedUriSchemes")) return entry_list(true);
  if (!std::strcmp(name, "SupportedMimeTypes")) return entry_list(false);
  return nullptr;
}

// All player properties are drawn from one status snapshot, so values read together agree;
// CanControl is always true, and null marks an unknown name.
GVariant* player_property(const char* name, const RemoteStatus& s) {
  if (!std::strcmp(name, "PlaybackStatus")) return g_variant_new_string(playing_name(s.playing));
  if (!std::strcmp(name, "Rate")) return g_variant_new_double(s.rate);
  if (!std::strcmp(name, "MinimumRate")) return g_variant_new_double(kMinimumRate);
  if (!std::strcmp(name, "MaximumRate")) return g_variant_new_double(kMaximumRate);
  if (!std::strcmp(name, "Metadata")) return metadata(s);
  if (!std::strcmp(name, "Volume")) return g_variant_new_double(s.volume);
  if (!std::strcmp(name, "Position")) return g_variant_new_int64(s.position_us);
  if (!std::strcmp(name, "CanGoNext")) return g_variant_new_boolean(s.can_go_next);
  if (!std::strcmp(name, "CanGoPrevious")) return g_variant_new_boolean(s.can_go_previous);
  if (!std::strcmp(name, "CanPlay")) return g_variant_new_boolean(s.can_play);
  if (!std::strcmp(name, "CanPause")) return g_variant_new_boolean(s.can_pause);
  if (!std::strcmp(name, "CanSeek")) return g_variant_new_boolean(s.can_seek);
  if (!std::strcmp(name, "CanControl")) return g_variant_new_boolean(TRUE);
  return nullptr;
}

// The properties whose change is announced (Position never is: listeners
// follow it from the rate and the Seeked signal).
GVariant* changed_properties(const RemoteStatus& before, const RemoteStatus& after) {
  GVariantBuilder changed;
  g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
  // Adds a property only when its figure differs; a Metadata change counts any of its four fields.
  const auto add = [&](const char* name, bool differs) {
    if (differs) g_variant_builder_add(&changed, "{sv}", name, player_property(name, after));
  };
  add("PlaybackStatus", before.playing != after.playing);
  add("Metadata", before.track_id != after.track_id || before.title != after.title ||
                      before.url != after.url || before.length_us != after.length_us);
  add("Volume", before.volume != after.volume);
  add("Rate", before.rate != after.rate);
  add("CanGoNext", before.can_go_next != after.can_go_next);
  add("CanGoPrevious", before.can_go_previous != after.can_go_previous);
  add("CanPlay", before.can_play != after.can_play);
  add("CanPause", before.can_pause != after.can_pause);
  add("CanSeek", before.can_seek != after.can_seek);
  return g_variant_builder_end(&changed);
}

}  // namespace

// published_ starts from the status without video, and its time is taken now, so the first update
// has a starting time for position_jumped.
MprisService::MprisService(MediaRemote& remote, std::function<bool()> has_video,
                           std::function<bool()> full_screen,
                           std::function<void()> after_command)
    : remote_(remote),
      has_video_(std::move(has_video)),
      full_screen_(std::move(full_screen)),
      after_command_(std::move(after_command)) {
  published_ = remote_.status(false);
  published_at_us_ = g_get_monotonic_time();
  // Without a parsed description the name is never owned and bus_ stays null, so update only
  // records the status.
  if (!interface_description()) return;
  // Asynchronous: the window does not wait for the bus at start.
  owner_id_ = g_bus_own_name(G_BUS_TYPE_SESSION, kBusName,
                             G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                             &MprisService::on_bus, nullptr, nullptr, this, nullptr);
}

// The objects are unregistered while the connection reference is still held, and then the name is
// released, so no registered callback keeps this service's pointer.
MprisService::~MprisService() {
  if (bus_) {
    if (root_id_) g_dbus_connection_unregister_object(bus_, root_id_);
    if (player_id_) g_dbus_connection_unregister_object(bus_, player_id_);
    g_object_unref(bus_);
  }
  if (owner_id_) g_bus_unown_name(owner_id_);
}

// Runs when the session bus is acquired, and the guard keeps a second call from registering twice.
// Both interfaces share one path and one vtable: on_get tells them apart by interface name, while
// on_method dispatches on the method name alone.
void MprisService::on_bus(GDBusConnection* bus, const char*, void* self) {
  auto* service = static_cast<MprisService*>(self);
  if (service->bus_) return;
  service->bus_ = G_DBUS_CONNECTION(g_object_ref(bus));
  GDBusNodeInfo* info = interface_description();
  static const GDBusInterfaceVTable table = {&MprisService::on_method, &MprisService::on_get,
                                             &MprisService::on_set, {}};
  const GDBusInterfaceVTable* vtable = &table;
  service->root_id_ = g_dbus_connection_register_object(
      bus, kPath, g_dbus_node_info_lookup_interface(info, kRootInterface), vtable, service,
      nullptr, nullptr);
  service->player_id_ = g_dbus_connection_register_object(
      bus, kPath, g_dbus_node_info_lookup_interface(info, kPlayerInterface), vtable, service,
      nullptr, nullptr);
}

// The invocation owns parameters and is released by returning its value, so parameters is
// referenced beforehand: run reads borrowed strings (the &s and &o formats) out of it after the
// reply.
void MprisService::on_method(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, void* self) {
  // Answer first: a command may wait for the content server (the episode
  // keys), and Quit ends the run.
  g_variant_ref(parameters);
  g_dbus_method_invocation_return_value(invocation, nullptr);
  static_cast<MprisService*>(self)->run(method, parameters);
  g_variant_unref(parameters);
}

// An unknown method name does nothing here but still runs after_command.
void MprisService::run(const std::string& method, GVariant* parameters) {
  if (method == "Raise") remote_.raise();
  else if (method == "Quit") remote_.quit();
  else if (method == "Next") remote_.next();
  else if (method == "Previous") remote_.previous();
  else if (method == "Pause") remote_.pause();
  else if (method == "PlayPause") remote_.play_pause();
  else if (method == "Stop") remote_.stop();
  else if (method == "Play") remote_.play();
  else if (method == "Seek") {
    // Seek carries a relative offset in microseconds; the position announced is the one the remote
    // reports after the seek, not the requested offset.
    gint64 offset = 0;
    g_variant_get(parameters, "(x)", &offset);
    remote_.seek(offset);
    announce_seek(remote_.status(has_video_()).position_us);
  } else if (method == "SetPosition") {
    const char* track = nullptr;
    gint64 position = 0;
    // The track path is borrowed from parameters and is valid only while they live.
    g_variant_get(parameters, "(&ox)", &track, &position);
    remote_.set_position(track, position);
    announce_seek(remote_.status(has_video_()).position_us);
  } else if (method == "OpenUri") {
    const char* uri = nullptr;
    g_variant_get(parameters, "(&s)", &uri);
    remote_.open_uri(uri);
  }
  if (after_command_) after_command_();
}

// Records the position and its time as published, so the next update compares against the figures
// after the seek and does not report the same jump again.
void MprisService::announce_seek(std::int64_t position_us) {
  published_.position_us = position_us;
  published_at_us_ = g_get_monotonic_time();
  if (bus_) {
    g_dbus_connection_emit_signal(bus_, nullptr, kPath, kPlayerInterface, "Seeked",
                                  g_variant_new("(x)", static_cast<gint64>(position_us)), nullptr);
  }
}

// Player properties come from a fresh status on each read, not from published_.
GVariant* MprisService::on_get(GDBusConnection*, const char*, const char*,
                               const char* interface, const char* property, GError** error,
                               void* self) {
  auto* service = static_cast<MprisService*>(self);
  GVariant* value = nullptr;
  if (!std::strcmp(interface, kRootInterface)) {
    value = !std::strcmp(property, "Fullscreen")
                ? g_variant_new_boolean(service->full_screen_() ? TRUE : FALSE)
                : root_property(property);
  } else {
    value = player_property(property, service->remote_.status(service->has_video_()));
  }
  // A null value with error set makes GDBus reply with that error.
  if (!value) {
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
  }
  return value;
}

// Only Volume, Fullscreen and Rate are writable, and each write goes to the remote and then runs
// after_command, just as a method does. Any other name is refused as read-only.
int MprisService::on_set(GDBusConnection*, const char*, const char*, const char*,
                         const char* property, GVariant* value, GError** error, void* self) {
  auto* service = static_cast<MprisService*>(self);
  if (!std::strcmp(property, "Volume")) {
    service->remote_.set_volume(g_variant_get_double(value));
    if (service->after_command_) service->after_command_();
    return TRUE;
  }
  if (!std::strcmp(property, "Fullscreen")) {
    service->remote_.set_full_screen(g_variant_get_boolean(value));
    if (service->after_command_) service->after_command_();
    return TRUE;
  }
  if (!std::strcmp(property, "Rate")) {
    service->remote_.set_rate(g_variant_get_double(value));
    if (service->after_command_) service->after_command_();
    return TRUE;
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "%s is read-only", property);
  return FALSE;
}

// Reads the status once and publishes nothing while the bus or the player object is missing.
// published_ and its time are still replaced, so a bus that comes up later starts from the current
// figures.
const RemoteStatus& MprisService::update() {
  const RemoteStatus now = remote_.status(has_video_());
  const std::int64_t now_us = g_get_monotonic_time();
  if (bus_ && player_id_) {
    GVariant* changed = changed_properties(published_, now);
    // A non-empty map is consumed by g_variant_new through the @ format. An empty one is still
    // floating, so it is sunk and then released.
    if (g_variant_n_children(changed) > 0) {
      g_dbus_connection_emit_signal(
          bus_, nullptr, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
          g_variant_new("(s@a{sv}as)", kPlayerInterface, changed, nullptr), nullptr);
    } else {
      g_variant_unref(g_variant_ref_sink(changed));
    }
    // Fullscreen belongs to the root interface and is announced in its own signal.
    // published_full_screen_ starts false, so a run that begins full screen announces it on the
    // first update.
    const bool full_screen = full_screen_();
    if (full_screen != published_full_screen_) {
      GVariantBuilder changed_root;
      g_variant_builder_init(&changed_root, G_VARIANT_TYPE("a{sv}"));
      g_variant_builder_add(&changed_root, "{sv}", "Fullscreen", g_variant_new_boolean(full_screen));
      g_dbus_connection_emit_signal(
          bus_, nullptr, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
          g_variant_new("(sa{sv}as)", kRootInterface, &changed_root, nullptr), nullptr);
      published_full_screen_ = full_screen;
    }
    // Seeked goes out when position_jumped reports a jump, given the last published figures and
    // the microseconds since they were read.
    if (position_jumped(published_, now, now_us - published_at_us_)) {
      g_dbus_connection_emit_signal(bus_, nullptr, kPath, kPlayerInterface, "Seeked",
                                    g_variant_new("(x)", static_cast<gint64>(now.position_us)),
                                    nullptr);
    }
  }
  published_ = now;
  published_at_us_ = now_us;
  return published_;
}

}  // namespace morvel
