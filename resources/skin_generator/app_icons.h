#pragma once
#include <string>

namespace skingen {

// The program's icon for the desktop's icon theme: the mark as
// <folder>/hicolor/<n>x<n>/apps/<name>.png at the theme's usual sizes, and as
// <folder>/hicolor/scalable/apps/<name>.svg.
void write_app_icons(const std::string& folder, const std::string& name);

}  // namespace skingen
