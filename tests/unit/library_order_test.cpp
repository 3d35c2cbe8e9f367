#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/natural_order.h"

namespace morvel {
namespace {

TEST(LibraryOrder, ReadsEpisodeNumbersFromNames) {
  struct Case { const char* name; std::optional<EpisodeNumber> want; };
  const Case cases[] = {
      {"S01E02", EpisodeNumber{1, 2}},
      {"Show.S02E10.1080p", EpisodeNumber{2, 10}},
      {"show s1e3 pilot", EpisodeNumber{1, 3}},
      {"第2集", EpisodeNumber{0, 2}},
      {"仙剑 第 12 集", EpisodeNumber{0, 12}},
      {"第3话", EpisodeNumber{0, 3}},
      {"E2", EpisodeNumber{0, 2}},
      {"EP10 结局", EpisodeNumber{0, 10}},
      {"Ep.7", EpisodeNumber{0, 7}},
      {"Scene 5", std::nullopt},       // a word, not an episode mark
      {"Chapters", std::nullopt},
      {"2019 version", std::nullopt},
      {"第二集", std::nullopt},         // Chinese numerals are left to natural order
  };
  for (const auto& c : cases) EXPECT_EQ(episode_number(c.name), c.want) << c.name;
}

TEST(LibraryOrder, SortsEpisodesInNaturalOrder) {
  struct Case { std::vector<std::string> shuffled, want; };
  const Case cases[] = {
      {{"第10集", "第2集", "第1集"}, {"第1集", "第2集", "第10集"}},
      {{"E10", "E2", "E1"}, {"E1", "E2", "E10"}},
      {{"S02E01", "S01E10", "S01E02"}, {"S01E02", "S01E10", "S02E01"}},
      {{"S1E3", "S01E02"}, {"S01E02", "S1E3"}},  // leading zeros do not matter
      {{"10", "9", "010x"}, {"9", "10", "010x"}},
      {{"b", "A", "a"}, {"A", "a", "b"}},         // letter case ignored, then bytes
      {{"花絮", "第2集", "第1集"}, {"第1集", "第2集", "花絮"}},  // numbered ones first
      {{"Vol 2", "vol 10", "Vol 1"}, {"Vol 1", "Vol 2", "vol 10"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = c.shuffled;
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return episode_before(a, b); });
    EXPECT_EQ(names, c.want);
  }
}

TEST(LibraryOrder, NaturalCompareIsATotalOrder) {
  const std::vector<std::string> names = {"a2", "a02", "A2", "a10", "a", "", "b1", "第1集"};
  for (const auto& a : names) {
    EXPECT_EQ(natural_compare(a, a), 0) << a;
    for (const auto& b : names) {
      EXPECT_EQ(natural_compare(a, b), -natural_compare(b, a)) << a << " / " << b;
      if (a != b) {
        EXPECT_NE(natural_compare(a, b), 0) << a << " / " << b;
      }
    }
  }
}

}  // namespace
}  // namespace morvel
