#include "player/output_modes.h"

namespace morvel {

PictureSettings picture_settings(int mode) {
  switch (mode) {
    case 0: return {false, "-1"};
    case 2: return {true, "4:3"};
    case 3: return {true, "5:4"};
    case 4: return {true, "16:9"};
    default: return {true, "-1"};
  }
}

std::string channel_filter(int mode) {
  // Every source is first brought to two channels, so that mono and
  // multichannel media map onto the two speakers the same way.
  const char* routing = nullptr;
  switch (mode) {
    case 1: routing = "c0=c0|c1=0*c1"; break;
    case 2: routing = "c0=0*c0|c1=c1"; break;
    case 4: routing = "c0=c0|c1=c0"; break;
    case 5: routing = "c0=c1|c1=c1"; break;
    default: return "";
  }
  return std::string("lavfi=[aformat=channel_layouts=stereo,pan=stereo|") + routing + "]";
}

}  // namespace morvel
