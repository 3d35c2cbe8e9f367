/*
 * Checks the order in which a title's episode files are listed and played, the season group used
 * for headings, and natural_compare as a total order. A local helper sorts relative paths with
 * episode_before on names parsed by read_name, and each case compares a shuffled list with the
 * wanted order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/natural_order.h"

namespace morvel {
namespace {

// Paths under a title's folder, sorted as the title lists and plays them.
std::vector<std::string> in_episode_order(std::vector<std::string> paths) {
  // stable_sort keeps the given order for any paths that episode_before does not rank apart. The
  // "T/" prefix puts each relative path under a title folder named T before read_name parses it.
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return episode_before(read_name("T/" + a), a, read_name("T/" + b), b);
  });
  return paths;
}

// Chinese numerals must compare by value (第十 after 第二). S1E3 after S01E02 shows that padding is
// ignored. Season 0 and extras sort after all regular seasons.
TEST(LibraryOrder, SeasonsThenEpisodesSpecialsAfterExtrasLast) {
  struct Case { std::vector<std::string> shuffled, want; };
  const Case cases[] = {
      {{"第10集.mp4", "第2集.mp4", "第1集.mp4"}, {"第1集.mp4", "第2集.mp4", "第10集.mp4"}},
      {{"第十集.mp4", "第二集.mp4", "第一集.mp4"}, {"第一集.mp4", "第二集.mp4", "第十集.mp4"}},
      {{"E10.mkv", "E2.mkv", "E1.mkv"}, {"E1.mkv", "E2.mkv", "E10.mkv"}},
      {{"S02E01.mkv", "S01E10.mkv", "S01E02.mkv"}, {"S01E02.mkv", "S01E10.mkv", "S02E01.mkv"}},
      {{"S1E3.mkv", "S01E02.mkv"}, {"S01E02.mkv", "S1E3.mkv"}},
      // Season folders with plain names do not interleave
      {{"Season 2/01.mkv", "Season 1/02.mkv", "Season 10/01.avi", "Season 1/01.mkv"},
       {"Season 1/01.mkv", "Season 1/02.mkv", "Season 2/01.mkv", "Season 10/01.avi"}},
      {{"第2季/第01集.mp4", "第1季/第02集.mp4", "第1季/第01集.mp4", "第十季/第一集.mp4"},
       {"第1季/第01集.mp4", "第1季/第02集.mp4", "第2季/第01集.mp4", "第十季/第一集.mp4"}},
      {{"show.s02.e01.mkv", "show.s01.e02.mkv", "show.s01.e01.mkv"},
       {"show.s01.e01.mkv", "show.s01.e02.mkv", "show.s02.e01.mkv"}},
      // "02x03-E15" is episode 3 of season 2
      {{"Season 2/02x03-E15 - Name.mp4", "Season 2/02x04 - Name.mp4", "Season 1/01x16.mp4"},
       {"Season 1/01x16.mp4", "Season 2/02x03-E15 - Name.mp4", "Season 2/02x04 - Name.mp4"}},
      // Specials after the regular seasons, extras after everything
      {{"Show S00E01 Special.mkv", "Show S02E01.mkv", "Show S01E01.mkv"},
       {"Show S01E01.mkv", "Show S02E01.mkv", "Show S00E01 Special.mkv"}},
      {{"Extras/Making of.mkv", "Specials/01.mkv", "Season 1/01.mkv"},
       {"Season 1/01.mkv", "Specials/01.mkv", "Extras/Making of.mkv"}},
      {{"花絮.mp4", "第2集.mp4", "第1集.mp4"}, {"第1集.mp4", "第2集.mp4", "花絮.mp4"}},
      // Names without a number after the numbered ones, in natural order
      {{"Vol 2.mkv", "Pilot.mkv", "vol 10.mkv", "E1.mkv", "Intro.mkv"},
       {"E1.mkv", "Vol 2.mkv", "vol 10.mkv", "Intro.mkv", "Pilot.mkv"}},
      {{"Movie CD2.avi", "Movie CD1.avi"}, {"Movie CD1.avi", "Movie CD2.avi"}},
      // Dated episodes by date
      {{"Show 2011-05-13.mkv", "Show 2010-12-31.mkv", "Show 2011-05-02.mkv"},
       {"Show 2010-12-31.mkv", "Show 2011-05-02.mkv", "Show 2011-05-13.mkv"}},
  };
  for (const auto& c : cases) EXPECT_EQ(in_episode_order(c.shuffled), c.want);
}

TEST(LibraryOrder, SeasonGroupsForHeadings) {
  EXPECT_EQ(season_group(read_name("T/Season 3/01.mkv")), 3);
  EXPECT_EQ(season_group(read_name("T/Specials/01.mkv")), 0);
  EXPECT_EQ(season_group(read_name("T/Extras/x.mkv")), kExtrasGroup);
  // A name read with no season gives kNoSeason, which is neither 0 nor kExtrasGroup.
  EXPECT_EQ(season_group(read_name("T/第5集.mkv")), kNoSeason);
}

TEST(LibraryOrder, NaturalCompareIsATotalOrder) {
  // a2, a02 and A2 differ only by padding or case, and "" is included, so such ties must be broken
  // rather than reported as 0.
  const std::vector<std::string> names = {"a2", "a02", "A2", "a10", "a", "", "b1", "第1集"};
  for (const auto& a : names) {
    EXPECT_EQ(natural_compare(a, a), 0) << a;
    for (const auto& b : names) {
      // Exact negation is required: results such as 2 one way and -1 the other would fail even
      // though the signs are right.
      EXPECT_EQ(natural_compare(a, b), -natural_compare(b, a)) << a << " / " << b;
      if (a != b) {
        EXPECT_NE(natural_compare(a, b), 0) << a << " / " << b;
      }
    }
  }
}

}  // namespace
}  // namespace morvel
