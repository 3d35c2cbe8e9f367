/*
 * Serves the applied skin's images, decoding each on first request and caching it until set_skin
 * switches skins.
 */
#include "views/shell/skin_view_images.h"

#include "views/shell/skin_images.h"

namespace morvel {

bool SkinViewImages::set_skin(int skin) {
  if (skin == skin_) return false;
  skin_ = skin;
  // Cached images of the old skin are dropped here; the next paint reloads them from the new one.
  strips_.clear();
  pictures_.clear();
  return true;
}

Glib::RefPtr<Gdk::Pixbuf> SkinViewImages::strip(int index) const {
  auto it = strips_.find(index);
  // A null result is cached too, so a missing index is not looked up again until the skin changes.
  if (it == strips_.end()) it = strips_.emplace(index, skin_image(skin_, index)).first;
  return it->second;
}

Glib::RefPtr<Gdk::Pixbuf> SkinViewImages::picture(const std::string& control) const {
  auto it = pictures_.find(control);
  if (it == pictures_.end()) it = pictures_.emplace(control, load_picture(control)).first;
  return it->second;
}

Glib::RefPtr<Gdk::Pixbuf> SkinViewImages::load_picture(const std::string& control) const {
  static const std::map<std::string, SharedImage> named = {
      {"loading_picture", SharedImage::Loading},      {"load_error", SharedImage::LoadError},
      {"pause_picture", SharedImage::PauseCover},   {"web_view_close", SharedImage::CloseDark},
      {"tv_close", SharedImage::CloseLight},   {"compact_close", SharedImage::CompactClose},
      {"icon", SharedImage::WindowIcon},
  };
  // The logo is the one picture chosen by skin here; the skin passed below matters only for the
  // pictures drawn in each skin's accent.
  if (control == "logo") {
    return shared_image(skin_ == 0 ? SharedImage::LogoDark : SharedImage::LogoBlue);
  }
  const auto it = named.find(control);
  // Names outside the table give null, which on_draw treats as no picture.
  return it == named.end() ? Glib::RefPtr<Gdk::Pixbuf>() : shared_image(it->second, skin_);
}

// The accents the skins' artwork is drawn with: orange on the dark skin,
// light blue on the blue one.
int SkinViewImages::accent_colour() const { return skin_ == 0 ? 0xFF8000 : 0x8FD0FF; }

}  // namespace morvel
