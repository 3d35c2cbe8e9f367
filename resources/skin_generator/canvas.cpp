/*
 * Holds the generator's drawing helpers. ImageSet keeps each canvas under its bundle name until
 * write() saves them all as PNGs and lists them in a gresource XML. The free functions set and
 * blend colours and fill rectangles and gradients. They also trace rounded paths, which the caller
 * fills or strokes.
 */
#include "canvas.h"

#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace skingen {

Ctx ImageSet::add(const std::string& name, int width, int height) {
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
  // Images keep the order in which they were added, and write() lists them in that order.
  images_.emplace_back(name, surface);
  return Cairo::Context::create(surface);
}

void ImageSet::write(const std::string& folder, const std::string& listing) const {
  std::ofstream xml(folder + "/" + listing);
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n"
         "  <gresource prefix=\"/org/morvel\">\n";
  for (const auto& [name, surface] : images_) {
    // Subfolders exist already: main() makes them before drawing.
    surface->write_to_png(folder + "/" + name);
    xml << "    <file>" << name << "</file>\n";
  }
  xml << "  </gresource>\n</gresources>\n";
  // The stream is checked once, at the end: a failed open or write of the listing shows up only
  // here, after the images have been saved.
  if (!xml) throw std::runtime_error("cannot write " + folder + "/" + listing);
}

std::string skin_image_name(int skin, int index) {
  char name[32];
  // The index is padded to two digits: skin 1, index 3 gives skins/1/03.png.
  std::snprintf(name, sizeof name, "skins/%d/%02d.png", skin, index);
  return name;
}

void set_colour(const Ctx& cr, Rgb c, double alpha) { cr->set_source_rgba(c.r, c.g, c.b, alpha); }

Rgb mix(Rgb a, Rgb b, double t) {
  // Each channel is blended on its own, in a straight line: 0.2 mixed toward 0.6 at t = 0.25 gives
  // 0.3.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void fill_rect(const Ctx& cr, double x, double y, double w, double h, Rgb c, double alpha) {
  cr->rectangle(x, y, w, h);
  set_colour(cr, c, alpha);
  cr->fill();
}

void fill_gradient(const Ctx& cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  auto g = Cairo::LinearGradient::create(0, y, 0, y + h);
  g->add_color_stop_rgb(0, top.r, top.g, top.b);
  g->add_color_stop_rgb(1, bottom.r, bottom.g, bottom.b);
  cr->rectangle(x, y, w, h);
  cr->set_source(g);
  cr->fill();
}

void rounded_rect(const Ctx& cr, double x, double y, double w, double h, double r) {
  constexpr double q = std::numbers::pi / 2;
  cr->begin_new_sub_path();
  // The corners go clockwise from the top right, each a quarter arc about a centre r in from both
  // edges. close_path then joins the last arc back to the first.
  cr->arc(x + w - r, y + r, r, -q, 0);
  cr->arc(x + w - r, y + h - r, r, 0, q);
  cr->arc(x + r, y + h - r, r, q, 2 * q);
  cr->arc(x + r, y + r, r, 2 * q, 3 * q);
  cr->close_path();
}

void rounded_top_rect(const Ctx& cr, double x, double y, double w, double h, double r) {
  constexpr double q = std::numbers::pi / 2;
  cr->begin_new_sub_path();
  cr->arc(x + w - r, y + r, r, -q, 0);
  cr->line_to(x + w, y + h);
  cr->line_to(x, y + h);
  cr->arc(x + r, y + r, r, 2 * q, 3 * q);
  cr->close_path();
}

}  // namespace skingen
