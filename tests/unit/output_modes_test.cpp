#include <gtest/gtest.h>

#include "player/output_modes.h"

namespace morvel {
namespace {

TEST(OutputModes, PictureModesMapToAspectSettings) {
  struct Case { int mode; bool keep; const char* aspect; };
  const Case cases[] = {{0, false, "-1"}, {1, true, "-1"}, {2, true, "4:3"},
                        {3, true, "5:4"}, {4, true, "16:9"}, {9, true, "-1"}, {-1, true, "-1"}};
  for (const auto& c : cases) {
    const PictureSettings s = picture_settings(c.mode);
    EXPECT_EQ(s.keep_aspect, c.keep) << c.mode;
    EXPECT_EQ(s.aspect_override, c.aspect) << c.mode;
  }
}

TEST(OutputModes, ChannelModesRouteTheTwoSpeakers) {
  const std::string front = "lavfi=[aformat=channel_layouts=stereo,pan=stereo|";
  const std::pair<int, std::string> cases[] = {
      {0, ""},
      {1, front + "c0=c0|c1=0*c1]"},
      {2, front + "c0=0*c0|c1=c1]"},
      {3, ""},
      {4, front + "c0=c0|c1=c0]"},
      {5, front + "c0=c1|c1=c1]"},
      {7, ""}};
  for (const auto& [mode, filter] : cases) EXPECT_EQ(channel_filter(mode), filter) << mode;
}

}  // namespace
}  // namespace morvel
