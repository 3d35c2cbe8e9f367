// The helper process that reads durations and makes posters, as the scanner
// uses it: requests, batches ended by rest(), a helper that is not there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <thread>

#include "library/index_keeper.h"
#include "library/library_index.h"
#include "server/probe_process.h"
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

// A file the helper cannot read in time (a busy machine; here a pipe nobody
// writes, on which the engine waits) is a time-out, not "no video"; asked
// again once it can be read, it answers.
TEST_F(LibraryProbe, AProbeThatTimesOutSaysSoAndAnswersWhenAskedAgain) {
  const std::string slow = clips_->file("slow.mp4");
  ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);
  ProbeProcess probe(MORVEL_PROBE_BINARY, std::chrono::seconds(2));
  EXPECT_FALSE(probe.duration(slow));
  EXPECT_TRUE(probe.timed_out());
  EXPECT_FALSE(probe.duration(clips_->file("text.mp4")));
  EXPECT_FALSE(probe.timed_out()) << "a file that is no video said so at once";

  fs::remove(slow);
  fs::copy_file(clips_->file("clip 1.mp4"), slow);
  const auto seconds = probe.duration(slow);
  EXPECT_TRUE(seconds);
  EXPECT_FALSE(probe.timed_out());
  fs::remove(slow);
}

// Answers by file name from a script: a number of time-outs, then the length
// (or no video). Called on the scanner's thread.
class ScriptedProbe : public MediaProbe {
public:
  explicit ScriptedProbe(std::map<std::string, int> late) : late_(std::move(late)) {}
  std::optional<double> duration(const std::string& video) override {
    const std::string name = fs::path(video).filename().string();
    std::lock_guard lock(mutex_);
    ++asked_[name];
    if (late_[name] > 0) {
      --late_[name];
      set_timed_out(true);
      return std::nullopt;
    }
    set_timed_out(false);
    if (name.find("text") != std::string::npos) return std::nullopt;
    return 42.0;
  }
  bool poster(const std::string&, const std::string&) override {
    set_timed_out(false);
    return false;
  }
  int asked(const std::string& name) {
    std::lock_guard lock(mutex_);
    return asked_[name];
  }

private:
  std::mutex mutex_;
  std::map<std::string, int> late_;
  std::map<std::string, int> asked_;
};

// The scanner: a probe that timed out is asked again in a later round and its
// length is then known; one that times out every time is given up after a few
// rounds, never marked as no video; a file that is no video is marked at once.
TEST(LibraryProbeRetries, ATimedOutProbeIsAskedAgainLaterAndNeverMarksNoVideo) {
  TempFolder videos, app;
  fs::create_directories(videos.file("Show"));
  for (const char* name : {"Show/once.mp4", "Show/always.mp4", "Show/text.mp4"}) {
    videos.write(name, "bytes");
  }
  ScriptedProbe probe({{"once.mp4", 1}, {"always.mp4", 1000}});
  const std::string index_file = app.file("library.db");
  {
    IndexKeeper keeper(index_file, {videos.path()}, "", std::chrono::milliseconds(50), &probe);
    keeper.start([](bool) {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && probe.asked("always.mp4") < kProbeTries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));   // some ten rounds more
  }
  EXPECT_EQ(probe.asked("once.mp4"), 2);
  EXPECT_EQ(probe.asked("always.mp4"), kProbeTries) << "given up after a few rounds";
  EXPECT_EQ(probe.asked("text.mp4"), 1);
  const auto index = LibraryIndex::open(index_file);
  ASSERT_TRUE(index);
  std::map<std::string, double> lengths;
  for (const TitleRow& t : index->titles(0, 10)) {
    for (const EpisodeRow& e : index->episodes(t.id)) {
      lengths[fs::path(e.path).filename().string()] = e.duration;
    }
  }
  EXPECT_EQ(lengths["once.mp4"], 42.0);
  EXPECT_EQ(lengths["always.mp4"], -1) << "a time-out is no verdict";
  EXPECT_EQ(lengths["text.mp4"], -2);
}

}  // namespace
}  // namespace morvel
