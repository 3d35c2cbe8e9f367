#pragma once
#include "library/media_probe.h"

namespace morvel {

// MediaProbe on libmpv, loaded at run time like the player's engine: without
// libmpv nothing is probed and the library shows no durations or posters.
// Each call opens the video in a player of its own without sound or window
// (pictures go to JPEG files through mpv's image output).
class MpvProbe : public MediaProbe {
public:
  std::optional<double> duration(const std::string& video) override;
  bool poster(const std::string& video, const std::string& jpeg) override;
};

}  // namespace morvel
