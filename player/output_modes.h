#pragma once
#include <string>

namespace morvel {

// How the picture is fitted to the video area, in the engine's terms.
struct PictureSettings {
  bool keep_aspect = true;       // false stretches the picture to the area
  std::string aspect_override;   // "-1" keeps the media's own shape
};

// 0 stretch to the area, 1 fit keeping the shape, 2 force 4:3, 3 force 5:4,
// 4 force 16:9; any other mode fits.
PictureSettings picture_settings(int mode);

// The engine's audio filter list for a channel mode: 0 stereo as is, 1 left
// only, 2 right only, 4 left to both speakers, 5 right to both. "" (no
// filter) for 0 and for modes the program does not use.
std::string channel_filter(int mode);

}  // namespace morvel
