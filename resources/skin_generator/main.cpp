// Draws every skin image and shared picture into a folder, with the listing
// glib-compile-resources bundles them from. Usage: morvel_skin_generator FOLDER
// With --icons, draws the program's icon for the desktop's icon theme instead:
// morvel_skin_generator --icons FOLDER NAME
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "app_icons.h"
#include "families.h"

int main(int argc, char** argv) {
  using namespace skingen;
  const bool icons = argc == 4 && std::string(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::cerr << "usage: " << argv[0] << " FOLDER | --icons FOLDER NAME\n";
    return 2;
  }
  try {
    if (icons) {
      write_app_icons(argv[2], argv[3]);
      return 0;
    }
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
