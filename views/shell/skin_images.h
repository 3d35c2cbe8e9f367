#pragma once
#include <gdkmm/pixbuf.h>

namespace morvel {

// The skins' images. resources/skin_generator draws them at build time and the
// build bundles them into the program as a GResource, under
//   /org/morvel/skins/<skin>/<index as two digits>.png   e.g. /org/morvel/skins/0/07.png
//   /org/morvel/images/<name>.png                       pictures both skins share
// so that the binary needs no image files beside it.

constexpr int kSkinCount = 2;        // 0 "黑色冷酷" (dark), 1 "蓝色经典" (blue classic)
constexpr int kSkinImageCount = 21;  // indexes 0..20

// Image `index` of `skin`, or null where that skin has none: index 19 in both
// skins, index 20 in skin 1, and anything out of range.
Glib::RefPtr<Gdk::Pixbuf> skin_image(int skin, int index);

// The pictures both skins share; the name in the bundle follows each.
enum class SharedImage {
  LogoDark,      // a1: the 32 x 32 mark shown by skin 0
  LogoBlue,      // a2: the 32 x 32 mark shown by skin 1
  Loading,       // jia: 180 x 50, the catalog while it loads
  LoadError,     // load_error: 180 x 50, the catalog when loading failed (click retries)
  PauseCover,    // adp: 200 x 80, over the paused video
  CloseDark,     // ggx: 18 x 18 close mark
  CloseLight,    // gtv: 18 x 18 close mark
  CompactClose,  // 16 x 16, the close glyph of compact mode
  WindowIcon,    // icon: 48 x 48, for the taskbar and the tray
};

// The catalog's loading and error cards and the pause cover are drawn in
// each skin's accent: `skin` picks which (the others are one for both).
Glib::RefPtr<Gdk::Pixbuf> shared_image(SharedImage image, int skin = 0);

}  // namespace morvel
