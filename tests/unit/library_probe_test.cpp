// The helper process that reads durations and makes posters, as the scanner
// uses it: requests, batches ended by rest(), a helper that is not there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "library/server/probe_process.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

class LibraryProbe : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    clips_ = new TempFolder;
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -f lavfi -i testsrc2=duration=3:size=160x120:"
                           "rate=10 -pix_fmt yuv420p '" + clips_->file("clip 1.mp4") + "'")
                              .c_str()),
              0);
    clips_->write("text.mp4", "not a video");
  }
  static void TearDownTestSuite() { delete clips_; }
  static TempFolder* clips_;
};
TempFolder* LibraryProbe::clips_ = nullptr;

TEST_F(LibraryProbe, AnswersEachFileAndStartsAgainAfterEveryBatch) {
  ProbeProcess probe(MORVEL_PROBE_BINARY);
  for (int batch = 0; batch < 2; ++batch) {
    SCOPED_TRACE(batch);
    const auto seconds = probe.duration(clips_->file("clip 1.mp4"));
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 3.0, 0.2);
    EXPECT_FALSE(probe.duration(clips_->file("text.mp4"))) << "no video, no length";
    EXPECT_FALSE(probe.duration(clips_->file("missing.mp4")));
    const std::string jpeg = clips_->file("poster" + std::to_string(batch) + ".jpg");
    EXPECT_TRUE(probe.poster(clips_->file("clip 1.mp4"), jpeg));
    EXPECT_EQ(clips_->read(fs::path(jpeg).filename().string()).substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(probe.poster(clips_->file("text.mp4"), clips_->file("none.jpg")));
    EXPECT_FALSE(fs::exists(clips_->file("none.jpg")));
    probe.rest();  // the helper ends; the next call starts another
  }
}

TEST_F(LibraryProbe, NoHelperOrAStopGivesNoAnswerAndNoHang) {
  ProbeProcess missing(clips_->file("no-such-helper"));
  EXPECT_FALSE(missing.duration(clips_->file("clip 1.mp4")));
  EXPECT_FALSE(missing.poster(clips_->file("clip 1.mp4"), clips_->file("x.jpg")));

  std::atomic<bool> stop = true;
  ProbeProcess stopped(MORVEL_PROBE_BINARY);
  stopped.stop_when(&stop);
  EXPECT_FALSE(stopped.duration(clips_->file("clip 1.mp4")));
  stop = false;
  EXPECT_TRUE(stopped.duration(clips_->file("clip 1.mp4")));
}

}  // namespace
}  // namespace morvel
