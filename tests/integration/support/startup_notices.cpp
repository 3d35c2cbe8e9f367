#include "tests/integration/support/startup_notices.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "tests/integration/support/main_loop.h"

namespace morvel::testing {

namespace {

GdkFilterReturn filter(GdkXEvent* x_event, GdkEvent*, void* self) {
  static_cast<StartupNotices*>(self)->take(x_event);
  return GDK_FILTER_CONTINUE;
}

}  // namespace

StartupNotices::StartupNotices() {
  init_gtk();
  begin_atom_ = gdk_x11_get_xatom_by_name("_NET_STARTUP_INFO_BEGIN");
  more_atom_ = gdk_x11_get_xatom_by_name("_NET_STARTUP_INFO");
  // The messages go to whoever selected property changes on the root window.
  GdkWindow* root = gdk_get_default_root_window();
  gdk_window_set_events(root, static_cast<GdkEventMask>(gdk_window_get_events(root) |
                                                        GDK_PROPERTY_CHANGE_MASK));
  gdk_window_add_filter(nullptr, &filter, this);
}

StartupNotices::~StartupNotices() { gdk_window_remove_filter(nullptr, &filter, this); }

void StartupNotices::take(const void* x_event) {
  const auto* event = static_cast<const XEvent*>(x_event);
  if (event->type != ClientMessage || event->xclient.format != 8) return;
  const Atom type = event->xclient.message_type;
  if (type != begin_atom_ && type != more_atom_) return;
  if (type == begin_atom_) pending_.clear();
  // Twenty bytes a message; the text ends at its NUL.
  for (const char c : event->xclient.data.b) {
    if (c == '\0') {
      messages_.push_back(pending_);
      pending_.clear();
      return;
    }
    pending_ += c;
  }
}

bool StartupNotices::seen(const std::string& part) const {
  for (const std::string& message : messages_) {
    if (message.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace morvel::testing
