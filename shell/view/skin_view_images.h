#pragma once
#include <map>

#include "shell/view/view_events.h"

namespace morvel {

// The view's images from the compiled-in skins: the strips of the applied skin
// and the pictures controls show by design (or by name, e.g. "load_error").
class SkinViewImages : public ViewImages {
public:
  void set_skin(int skin);
  int skin() const { return skin_; }

  Glib::RefPtr<Gdk::Pixbuf> strip(int index) const override;
  Glib::RefPtr<Gdk::Pixbuf> picture(const std::string& control) const override;
  int accent_colour() const override;

private:
  int skin_ = 0;
  mutable std::map<int, Glib::RefPtr<Gdk::Pixbuf>> strips_;
};

}  // namespace morvel
