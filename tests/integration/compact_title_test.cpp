// The compact player's title as a user sees it: it names the episode that
// plays now, after the next one started at the end of a clip and after the
// desktop's "next" (MPRIS, through playerctl), not the one that played when
// compact mode began.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "common/text.h"
#include "tests/integration/support/program_screen.h"
#include "tests/integration/support/program_window.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kCompactButton = -120;   // from the right edge, on the title row
constexpr int kTitleRow = 16;
constexpr int kCompactWidth = 393;
constexpr int kCompactHeight = 320;

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The first line of the compact title, left of the close mark: a digest of
// its pixels once they have stayed the same for a moment ("" when they do
// not settle).
std::string compact_title(const ProgramWindow& w) {
  const WindowGeometry g = w.geometry();
  const auto picture = [&] { return w.x.digest(g.left + 10, g.top + 4, 300, 14); };
  std::string last = picture();
  int same = 0;
  const bool settled = wait_until(
      [&] {
        std::this_thread::sleep_for(300ms);
        const std::string now = picture();
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 2;
      },
      10s);
  return settled ? last : "";
}

TEST(CompactTitle, FollowsTheEpisodeAfterAnAutoAdvanceAndTheDesktopsNext) {
  if (!have("ffmpeg") || !have("playerctl")) GTEST_SKIP() << "ffmpeg or playerctl is missing";
  ProgramWindow w(true);
  const std::string series = w.user.home() + "/Videos/测试剧集";
  fs::create_directories(series);
  // The first ends soon (the next one follows by itself); the others last.
  make_pattern_clip(series + "/第1集.mp4", 15, "testsrc2");
  make_pattern_clip(series + "/第2集.mp4", 60, "smptebars");
  make_pattern_clip(series + "/第3集.mp4", 60, "testsrc");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const auto playing = [&](const char* episode) {
    const auto record = first_history_record(w.dir);
    return record.size() == 7 && record[2] == episode;
  };
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(100, 150);  // the catalog's first title
        w.click(84, 281);   // its first episode
        return wait_until([&] { return playing("第1集"); }, 5s);
      },
      40s))
      << "the catalog played nothing: " << w.dir.read("date.dat");

  w.click(kCompactButton, kTitleRow);
  ASSERT_TRUE(w.settles_at_size(kCompactWidth, kCompactHeight));
  // The pointer away from the window: no tooltip over the title.
  w.x.run("xdotool mousemove 5 5");
  const std::string first = compact_title(w);
  ASSERT_FALSE(first.empty()) << "the compact title does not settle";
  ASSERT_TRUE(playing("第1集")) << "the first episode ended before it was seen";

  // The end of the first episode starts the second.
  ASSERT_TRUE(wait_until([&] { return playing("第2集"); }, 40s)) << w.dir.read("date.dat");
  std::string second;
  EXPECT_TRUE(wait_until([&] { return (second = compact_title(w)) != first; }, 10s))
      << "the compact title still names the first episode";

  // The desktop's "next" starts the third.
  const std::string next = "playerctl -p morvel next";
  ASSERT_EQ(std::system(next.c_str()), 0);
  ASSERT_TRUE(wait_until([&] { return playing("第3集"); }, 30s)) << w.dir.read("date.dat");
  std::string third;
  EXPECT_TRUE(wait_until([&] {
    third = compact_title(w);
    return third != second && third != first;
  }, 10s)) << "the compact title still names an episode before";
  EXPECT_EQ(w.size(), std::make_pair(kCompactWidth, kCompactHeight)) << "compact mode was left";

  // It is the third episode's title: compact mode entered anew while the
  // third plays draws the same.
  w.click(-18, 10);  // the close mark of compact mode
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.click(kCompactButton, kTitleRow);
  ASSERT_TRUE(w.settles_at_size(kCompactWidth, kCompactHeight));
  w.x.run("xdotool mousemove 5 5");
  ASSERT_TRUE(playing("第3集"));
  EXPECT_EQ(compact_title(w), third);
}

}  // namespace
}  // namespace morvel::testing
