/*
 * Writes the window icon as a PNG into a themed-icon tree under the user cache folder and returns
 * that tree's root, or "" for a null icon or a failed write.
 */
#include "program/own_icon.h"

#include <glibmm/miscutils.h>

#include <filesystem>
#include <string_view>

#include "common/text_file.h"

namespace morvel {

std::string write_own_icon(const Glib::RefPtr<Gdk::Pixbuf>& icon) {
  if (!icon) return "";
  const std::string folder = Glib::build_filename(Glib::get_user_cache_dir(), "morvel", "icons");
  const std::string apps = Glib::build_filename(folder, "hicolor", "48x48", "apps");
  const std::string file = Glib::build_filename(apps, "morvel.png");
  std::error_code error;
  // An existing file is kept as it is, so a changed icon is never rewritten.
  if (std::filesystem::exists(file, error)) return folder;
  std::filesystem::create_directories(apps, error);
  try {
    gchar* buffer = nullptr;
    gsize size = 0;
    icon->save_to_buffer(buffer, size, "png");
    const bool written = write_text_file(file, std::string_view(buffer, size));
    g_free(buffer);
    return written ? folder : "";
  } catch (const Glib::Error&) {
    return "";
  }
}

}  // namespace morvel
