#pragma once
#include <glibmm/main.h>

#include <functional>
#include <utility>

namespace morvel {

// Runs `work` from the main loop, after the handler that asks for it has
// returned, ahead of the loop's other sources. While a video plays, frames to
// draw and WebKit's own sources are ready all the time: work queued at idle
// (or even default) priority waited seconds, until some other event, and a
// clicked list entry played one click late. Each call runs once, so nothing
// else waits long behind it. A slot made from a member function of a
// sigc::trackable object (a pane) is dropped when that object goes: a
// std::function would have called into a freed pane.
inline void run_soon(sigc::slot<void()> work) {
  Glib::signal_idle().connect_once(std::move(work), Glib::PRIORITY_HIGH);
}

}  // namespace morvel
