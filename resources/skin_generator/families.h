#pragma once
#include "canvas.h"

namespace skingen {

// Each family adds its images of one skin to the set, named by skin_image_name().
void draw_frame(ImageSet& set, const Palette& p);          // 0, 10, 11
void draw_title_buttons(ImageSet& set, const Palette& p);  // 1, 2, 5, 6
void draw_tabs(ImageSet& set, const Palette& p);           // 7, 8, 9
void draw_foot_bar(ImageSet& set, const Palette& p);       // 3, 4, 12..18
void draw_wordmark(ImageSet& set, const Palette& p);       // 20

// The pictures shared by both skins, under "images/".
void draw_misc(ImageSet& set);

}  // namespace skingen
