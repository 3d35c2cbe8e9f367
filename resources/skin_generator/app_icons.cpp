/*
 * Writes the mark as icon-theme files. For each size in kSizes it draws the mark into a fresh
 * transparent image of that size and saves it as a PNG. It then draws the mark once more into a 32
 * by 32 SVG.
 */
#include "app_icons.h"

#include <cairomm/surface.h>

#include <filesystem>

#include "mark.h"

namespace skingen {

namespace {
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
}  // namespace

void write_app_icons(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path theme = fs::path(folder) / "hicolor";
  for (int size : kSizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const fs::path apps = theme / dims / "apps";
    // Also makes any missing parent folders and does nothing when the folder already exists, so a
    // second run over the same folder works.
    fs::create_directories(apps);
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, size, size);
    draw_mark(Cairo::Context::create(surface), 0, 0, size, kMarkOrangeTop, kMarkOrangeBottom);
    surface->write_to_png((apps / (name + ".png")).string());
  }
  const fs::path scalable = theme / "scalable" / "apps";
  fs::create_directories(scalable);
  {
    // The mark is drawn on a 32-unit grid: the vector form is that drawing.
    auto svg = Cairo::SvgSurface::create((scalable / (name + ".svg")).string(), 32, 32);
    draw_mark(Cairo::Context::create(svg), 0, 0, 32, kMarkOrangeTop, kMarkOrangeBottom);
    // finish() completes the SVG file here, before the block ends.
    svg->finish();
  }
}

}  // namespace skingen
