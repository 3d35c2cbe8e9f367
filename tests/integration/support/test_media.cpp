/*
 * Makes test media by running ffmpeg through the shell on lavfi's generated sources; success is a
 * zero exit status and nothing more.
 */
#include "tests/integration/support/test_media.h"

#include <cstdlib>

namespace morvel::testing {

bool can_make_media() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

bool make_clip(const std::string& path, int seconds, bool small) {
  const std::string length = std::to_string(seconds);
  const std::string make =
      small ? "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=" + length +
                  ":size=160x120:rate=5 -c:v libx264 -preset ultrafast -g 50 -pix_fmt yuv420p "
                  "-movflags +faststart '" + path + "'"
            : "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=" + length +
                  ":size=320x240:rate=25 -f lavfi -i sine=duration=" + length +
                  " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" + path + "'";
  return std::system(make.c_str()) == 0;
}

}  // namespace morvel::testing
