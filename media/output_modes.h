#pragma once
#include <string>

#include "ports/player.h"

namespace morvel {

// How the picture is fitted to the video area, in the engine's terms.
struct PictureSettings {
  bool keep_aspect = true;       // false stretches the picture to the area
  std::string aspect_override;   // "-1" keeps the media's own shape
};

PictureSettings picture_settings(PictureMode mode);

// The engine's audio filter list for a channel mode; "" (no filter) for
// the sound as it is.
std::string channel_filter(ChannelMode mode);

}  // namespace morvel
