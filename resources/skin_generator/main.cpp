// Draws every skin image and shared picture into a folder, with the listing
// glib-compile-resources bundles them from. Usage: morvel_skin_generator FOLDER
#include <exception>
#include <filesystem>
#include <iostream>

#include "families.h"

int main(int argc, char** argv) {
  using namespace skingen;
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    for (const char* sub : {"skins/0", "skins/1", "images"}) {
      std::filesystem::create_directories(out / sub);
    }
    ImageSet set;
    for (int skin : {0, 1}) {
      const Palette& p = palette(skin);
      draw_frame(set, p);
      draw_title_buttons(set, p);
      draw_tabs(set, p);
      draw_foot_bar(set, p);
      if (skin == 0) draw_wordmark(set, p);  // the blue skin has no image 20
    }
    draw_misc(set);
    set.write(out.string(), "images.gresource.xml");
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
