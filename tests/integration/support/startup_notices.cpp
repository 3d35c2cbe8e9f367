/*
 * Collects X11 startup-notification messages on the display that DISPLAY names. The constructor
 * opens its own connection and subscribes to the root window; each call to messages drains the
 * events queued since, joining the 20-byte chunks into whole texts kept in messages_, and seen
 * searches those. Messages sent before the object exists are never seen.
 */
#include "tests/integration/support/startup_notices.h"

#include <X11/Xlib.h>

namespace morvel::testing {

StartupNotices::StartupNotices() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  // False asks the server to create the atoms when no client has yet.
  begin_atom_ = XInternAtom(display_, "_NET_STARTUP_INFO_BEGIN", False);
  more_atom_ = XInternAtom(display_, "_NET_STARTUP_INFO", False);
  // The messages go to whoever selected property changes on the root window.
  XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
  // The sync puts the selection in force on the server before the constructor returns, so no later
  // message is missed.
  XSync(display_, False);
}

StartupNotices::~StartupNotices() {
  if (display_) XCloseDisplay(display_);
}

const std::vector<std::string>& StartupNotices::messages() {
  // XPending does not block: only events already queued are read.
  while (display_ && XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // Startup messages carry their text as 8-bit data.
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    const Atom type = event.xclient.message_type;
    if (type != begin_atom_ && type != more_atom_) continue;
    // A BEGIN message starts a new text, dropping any unfinished one.
    if (type == begin_atom_) pending_.clear();
    // Twenty bytes a message; the text ends at its NUL.
    for (const char c : event.xclient.data.b) {
      if (c == '\0') {
        messages_.push_back(pending_);
        pending_.clear();
        break;
      }
      pending_ += c;
    }
  }
  return messages_;
}

bool StartupNotices::seen(const std::vector<std::string>& parts) {
  for (const std::string& message : messages()) {
    bool all = true;
    // With no parts every message matches, so seen is true once any message has arrived.
    for (const std::string& part : parts) all = all && message.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

}  // namespace morvel::testing
