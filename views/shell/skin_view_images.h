#pragma once
#include <map>
#include <string>

#include "views/shell/view_events.h"

namespace morvel {

// The view's images from the compiled-in skins: the strips of the applied skin
// and the pictures controls show by design (or by name, e.g. "load_error").
// Each image is decoded once and kept until the skin changes.
class SkinViewImages : public ViewImages {
public:
  // True when the skin changed (the window then paints anew).
  bool set_skin(int skin);
  int skin() const { return skin_; }

  Glib::RefPtr<Gdk::Pixbuf> strip(int index) const override;
  Glib::RefPtr<Gdk::Pixbuf> picture(const std::string& control) const override;
  int accent_colour() const override;

private:
  Glib::RefPtr<Gdk::Pixbuf> load_picture(const std::string& control) const;

  int skin_ = 0;
  mutable std::map<int, Glib::RefPtr<Gdk::Pixbuf>> strips_;
  mutable std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> pictures_;
};

}  // namespace morvel
