#pragma once
#include <string>

typedef struct _GtkWindow GtkWindow;

namespace morvel {

// Completes the start-up notification a launcher began for a second start
// whose items this window took: the X11 start-up id (DESKTOP_STARTUP_ID) on
// X11, the activation token (XDG_ACTIVATION_TOKEN) on Wayland, either kind
// where only that one was given. The window was presented just before; the
// id's time stamp lets the window manager raise it. Nothing for "" ids.
void complete_startup_notice(GtkWindow* window, const std::string& startup_id,
                             const std::string& activation_token);

}  // namespace morvel
