#pragma once
#include <cairomm/context.h>
#include <cairomm/surface.h>

#include <string>
#include <utility>
#include <vector>

#include "palette.h"

namespace skingen {

using Ctx = Cairo::RefPtr<Cairo::Context>;

// The images drawn so far, each under its name inside the resource bundle.
class ImageSet {
public:
  // A transparent canvas of the given size, kept under `name`.
  Ctx add(const std::string& name, int width, int height);
  // Writes every image as PNG into `folder`, plus the bundle's listing.
  void write(const std::string& folder, const std::string& listing) const;

private:
  std::vector<std::pair<std::string, Cairo::RefPtr<Cairo::ImageSurface>>> images_;
};

// "skins/<skin>/<index, two digits>.png"
std::string skin_image_name(int skin, int index);

void set_colour(const Ctx& cr, Rgb c, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b

// Pixel-exact fills: integer coordinates cover whole pixels.
void fill_rect(const Ctx& cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void fill_gradient(const Ctx& cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

// Path helpers; the caller fills or strokes.
void rounded_rect(const Ctx& cr, double x, double y, double w, double h, double r);
void rounded_top_rect(const Ctx& cr, double x, double y, double w, double h, double r);

// Runs `draw` with the origin moved to (x, y) and clipped to the w x h cell.
template <typename Draw>
void in_cell(const Ctx& cr, double x, double y, double w, double h, Draw&& draw) {
  cr->save();
  cr->translate(x, y);
  cr->rectangle(0, 0, w, h);
  cr->clip();
  draw();
  cr->restore();
}

}  // namespace skingen
