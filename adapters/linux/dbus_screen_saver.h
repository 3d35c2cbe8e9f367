#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ports/screen_saver.h"

typedef struct _GCancellable GCancellable;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GObject GObject;
typedef struct _GAsyncResult GAsyncResult;

namespace morvel {

// The screen saver on the session bus: org.freedesktop.ScreenSaver (KDE,
// Xfce, LXQt, Cinnamon and others), or GNOME's session manager where that
// one is missing. Calls do not wait: a release asked for while the inhibit's
// answer is still on its way releases as soon as the cookie arrives, so the
// desktop never keeps more than one inhibition of ours. Without a bus or a
// screen saver it does nothing. An inhibition still held when the object
// goes is released before it returns.
class DbusScreenSaver : public ScreenSaver {
public:
  DbusScreenSaver();
  ~DbusScreenSaver() override;
  DbusScreenSaver(const DbusScreenSaver&) = delete;
  DbusScreenSaver& operator=(const DbusScreenSaver&) = delete;

  void inhibit(const std::string& reason) override;
  void release() override;

private:
  void call_inhibit(std::size_t service);
  void call_release(std::uint32_t cookie);
  static void inhibited(GObject* bus, GAsyncResult* result, void* self);

  GDBusConnection* bus_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  std::string reason_;
  bool wanted_ = false;
  bool asking_ = false;                 // an Inhibit call is on its way
  std::size_t service_ = 0;             // which service answers
  std::optional<std::uint32_t> cookie_;
};

}  // namespace morvel
