#pragma once
#include <gdkmm/pixbuf.h>

#include <string>

namespace morvel {

// Puts the window's icon where the desktop looks for themed icons of a copy
// that is not installed: "<user cache>/morvel/icons/hicolor/48x48/apps/morvel.png".
// Returns that "icons" folder, or "" when the icon could not be written.
std::string write_own_icon(const Glib::RefPtr<Gdk::Pixbuf>& icon);

}  // namespace morvel
