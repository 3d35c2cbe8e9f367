#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// An episode's place read from its name: "S01E02" is episode 2 of season 1;
// "第2集", "第2话", "E2" and "EP2" are episode 2 with no season (0).
struct EpisodeNumber {
  int season = 0;
  int episode = 0;
  bool operator==(const EpisodeNumber&) const = default;
};
std::optional<EpisodeNumber> episode_number(std::string_view name);

// Natural order of names: runs of digits compare by their value ("2" before
// "10"), other text by character with ASCII letters ignoring their case.
// Names equal that way fall back to plain byte order, so the order is total.
int natural_compare(std::string_view a, std::string_view b);

// The order of a title's episodes: names that carry an episode number first,
// by season and episode, then the others; ties by natural order.
bool episode_before(std::string_view a, std::string_view b);

}  // namespace morvel
