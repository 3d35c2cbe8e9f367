// A new user's downloads folder, filled as torrents fill one, served as the
// library: one title per series with clean names, and a series that plays on
// from its first episode into its second and into the next season.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/text.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_screen.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Points of the window (990 x 655 on its first start) where the user clicks.
// The title page's first episode, under its season's heading.
constexpr std::pair<int, int> kFirstEpisode{70, 318};
constexpr WindowArea kFirstEpisodeArea{15, 301, 150, 30};

// A page of the window's library server.
std::string library_page(const TempFolder& app, const std::string& path = "") {
  const std::string port(trim(app.read("library.port")));
  if (port.empty()) return {};
  return command_output("curl -s --max-time 5 'http://127.0.0.1:" + port + "/" + path + "'");
}

// Titles listed on the home page: the text of each card's name.
std::vector<std::string> listed_titles(const std::string& page) {
  std::vector<std::string> names;
  const std::string mark = "<div class=\"name\" title=\"";
  for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    names.push_back(page.substr(from, page.find('"', from) - from));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LibraryDownloads, LooseReleaseFilesBecomeSeriesThatPlayOnIntoTheNextSeason) {
  TempFolder app;
  UserSession user;
  const std::string downloads = user.home() + "/Videos";  // the library folder
  const std::string pack = downloads + "/Alpha.Show.S02.720p.BluRay.x264-GRP";
  fs::create_directories(pack + "/Sample");
  make_pattern_clip(downloads + "/Alpha.Show.S01E01.720p.HDTV.x264-KILLERS.mp4", 5, "testsrc2");
  make_pattern_clip(downloads + "/Alpha.Show.S01E02.720p.HDTV.x264-KILLERS.mp4", 5, "smptebars");
  make_pattern_clip(pack + "/Alpha.Show.S02E01.720p.BluRay.x264-GRP.mp4", 40, "testsrc");
  make_pattern_clip(pack + "/Sample/alpha.show.s02e01.sample.mp4", 3, "rgbtestsrc");
  make_pattern_clip(downloads + "/beta.series.s01e02.1080p.web-dl.dd5.1.h264-rarbg.mp4", 3,
                    "testsrc");
  make_pattern_clip(downloads + "/beta.series.s01e01.1080p.web-dl.dd5.1.h264-rarbg.mp4", 3,
                    "testsrc");
  make_pattern_clip(downloads + "/[Group] Gamma Story - 01 [1080p][ABCD1234].mp4", 3, "testsrc");
  make_pattern_clip(downloads + "/[Group] Gamma Story - 02 [1080p][0123ABCD].mp4", 3, "testsrc");
  make_pattern_clip(downloads + "/Some.Film.2010.1080p.BluRay.x264-SPARKS.mp4", 3, "testsrc");
  // The series to play is the newest: the catalog's first card.
  const auto later = fs::file_time_type::clock::now() + 1h;
  fs::last_write_time(pack + "/Alpha.Show.S02E01.720p.BluRay.x264-GRP.mp4", later);
  const std::string shots = ::testing::TempDir() + "library_downloads";
  fs::create_directories(shots);
  WindowManager wm;

  ProgramProcess program(app.path(), user);
  program.start();
  ASSERT_TRUE(program_window_shown(20s)) << "no window";
  std::vector<std::string> titles;
  ASSERT_TRUE(wait_until([&] { return (titles = listed_titles(library_page(app))).size() >= 4; },
                         20s))
      << library_page(app);
  EXPECT_EQ(titles, (std::vector<std::string>{"Alpha Show", "Beta Series", "Gamma Story",
                                              "Some Film (2010)"}));
  EXPECT_NE(library_page(app, "search.htm?q=sample").find("没有找到"), std::string::npos)
      << "a release's sample is no episode";
  ASSERT_NO_FATAL_FAILURE(open_first_title(kFirstEpisodeArea));
  screenshot(shots + "/title.png");
  click_program(kFirstEpisode.first, kFirstEpisode.second);

  ASSERT_TRUE(wait_until([&] { return first_history_record(app).size() == 7; }, 15s))
      << "nothing recorded; see " << shots;
  const auto first = first_history_record(app);
  EXPECT_EQ(first[1], "Alpha Show");
  EXPECT_EQ(first[2], "第1集");
  EXPECT_EQ(first[5], "0");
  // It plays on into the second episode, then into the season pack's first.
  ASSERT_TRUE(wait_until([&] {
    const auto top = first_history_record(app);
    return top.size() == 7 && top[5] == "1";
  }, 30s)) << app.read("date.dat");
  const std::string second_address = first_history_record(app)[3];
  EXPECT_EQ(first_history_record(app)[2], "第2集");
  ASSERT_TRUE(wait_until([&] {
    const auto top = first_history_record(app);
    return top.size() == 7 && top[5] == "2";
  }, 30s)) << app.read("date.dat");
  const auto third = first_history_record(app);
  EXPECT_EQ(third[1], "Alpha Show");
  EXPECT_EQ(third[2], "第1集");
  EXPECT_NE(third[3], second_address);
  EXPECT_NE(third[3], first[3]);
  EXPECT_TRUE(wait_until(program_shows_picture, 10s)) << "the next season shows nothing";
  screenshot(shots + "/season2.png");
  program.stop();
}

}  // namespace
}  // namespace morvel::testing
