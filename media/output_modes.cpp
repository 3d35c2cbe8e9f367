#include "media/output_modes.h"

namespace morvel {

PictureSettings picture_settings(PictureMode mode) {
  switch (mode) {
    case PictureMode::Stretch: return {false, "-1"};
    case PictureMode::Fit: return {true, "-1"};
    case PictureMode::Aspect4x3: return {true, "4:3"};
    case PictureMode::Aspect5x4: return {true, "5:4"};
    case PictureMode::Aspect16x9: return {true, "16:9"};
  }
  return {true, "-1"};
}

std::string channel_filter(ChannelMode mode) {
  // Every source is first brought to two channels, so that mono and
  // multichannel media map onto the two speakers the same way.
  const char* routing = nullptr;
  switch (mode) {
    case ChannelMode::Stereo: return "";
    case ChannelMode::LeftOnly: routing = "c0=c0|c1=0*c1"; break;
    case ChannelMode::RightOnly: routing = "c0=0*c0|c1=c1"; break;
    case ChannelMode::LeftToBoth: routing = "c0=c0|c1=c0"; break;
    case ChannelMode::RightToBoth: routing = "c0=c1|c1=c1"; break;
  }
  if (!routing) return "";
  return std::string("lavfi=[aformat=channel_layouts=stereo,pan=stereo|") + routing + "]";
}

}  // namespace morvel
