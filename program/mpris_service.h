#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "parts/app/media_remote.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;
typedef struct _GVariant GVariant;
typedef struct _GError GError;

namespace morvel {

// The player on the session bus as "org.mpris.MediaPlayer2.morvel", for media
// keys, sound applets and playerctl. Methods and properties are those of the
// interface description in mpris.xml; every command goes to the MediaRemote.
// Without a session bus it does nothing.
class MprisService {
public:
  // `has_video`: whether the item shows a picture; `full_screen`: whether
  // the video fills the screen. `after_command` runs after every command (the
  // window mirrors the model then).
  MprisService(MediaRemote& remote, std::function<bool()> has_video,
               std::function<bool()> full_screen, std::function<void()> after_command);
  ~MprisService();
  MprisService(const MprisService&) = delete;
  MprisService& operator=(const MprisService&) = delete;

  // Tells the bus what changed since the last call (PropertiesChanged, and
  // Seeked for a jump of the position). Returns the figures it published.
  const RemoteStatus& update();

private:
  static void on_bus(GDBusConnection* bus, const char* name, void* self);
  static void on_method(GDBusConnection*, const char* sender, const char* path,
                        const char* interface, const char* method, GVariant* parameters,
                        GDBusMethodInvocation* invocation, void* self);
  static GVariant* on_get(GDBusConnection*, const char* sender, const char* path,
                          const char* interface, const char* property, GError** error,
                          void* self);
  static int on_set(GDBusConnection*, const char* sender, const char* path,
                    const char* interface, const char* property, GVariant* value,
                    GError** error, void* self);
  void run(const std::string& method, GVariant* parameters);
  void announce_seek(std::int64_t position_us);

  MediaRemote& remote_;
  std::function<bool()> has_video_;
  std::function<bool()> full_screen_;
  bool published_full_screen_ = false;
  std::function<void()> after_command_;
  GDBusConnection* bus_ = nullptr;
  unsigned owner_id_ = 0;
  unsigned root_id_ = 0;
  unsigned player_id_ = 0;
  RemoteStatus published_;
  std::int64_t published_at_us_ = 0;   // monotonic clock when published_ was read
};

}  // namespace morvel
