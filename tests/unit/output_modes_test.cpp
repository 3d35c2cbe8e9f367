/*
 * Tests how picture modes map to keep-aspect and aspect-override settings, and how channel modes
 * map to audio filter strings.
 */
#include <gtest/gtest.h>

#include "media/output_modes.h"

namespace morvel {
namespace {

TEST(OutputModes, PictureModesMapToAspectSettings) {
  struct Case { PictureMode mode; bool keep; const char* aspect; };
  // Only Stretch stops keeping the aspect; Fit keeps it with "-1" as the override, and the ratio
  // modes name their ratio.
  const Case cases[] = {{PictureMode::Stretch, false, "-1"},  {PictureMode::Fit, true, "-1"},
                        {PictureMode::Aspect4x3, true, "4:3"}, {PictureMode::Aspect5x4, true, "5:4"},
                        {PictureMode::Aspect16x9, true, "16:9"}};
  for (const auto& c : cases) {
    const PictureSettings s = picture_settings(c.mode);
    EXPECT_EQ(s.keep_aspect, c.keep) << static_cast<int>(c.mode);
    EXPECT_EQ(s.aspect_override, c.aspect) << static_cast<int>(c.mode);
  }
}

TEST(OutputModes, ChannelModesRouteTheTwoSpeakers) {
  // Each filter forces a stereo layout first, so that pan can route c0 (left) and c1 (right); "0*"
  // silences a channel.
  const std::string front = "lavfi=[aformat=channel_layouts=stereo,pan=stereo|";
  const std::pair<ChannelMode, std::string> cases[] = {
      {ChannelMode::Stereo, ""},
      {ChannelMode::LeftOnly, front + "c0=c0|c1=0*c1]"},
      {ChannelMode::RightOnly, front + "c0=0*c0|c1=c1]"},
      {ChannelMode::LeftToBoth, front + "c0=c0|c1=c0]"},
      {ChannelMode::RightToBoth, front + "c0=c1|c1=c1]"}};
  for (const auto& [mode, filter] : cases) {
    EXPECT_EQ(channel_filter(mode), filter) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace morvel
