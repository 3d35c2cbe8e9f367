#pragma once
#include <string_view>

#include "library/name_reading.h"

namespace morvel {

// Natural order of names: runs of digits compare by their value ("2" before
// "10"), other text by character with ASCII letters ignoring their case.
// Names equal that way fall back to plain byte order, so the order is total.
int natural_compare(std::string_view a, std::string_view b);

// The heading an episode is listed under on its title's page: its season
// (1 up), 0 for specials, kExtrasGroup for extras, kNoSeason when no season
// was read.
inline constexpr int kNoSeason = -1;
inline constexpr int kExtrasGroup = -2;
int season_group(const ReadName& read);

// The order of a title's episodes: regular seasons in order (an episode
// without a season counts as season 1), specials after them, extras last;
// within each, episodes by number (then part), those without a number
// after the numbered ones; the rest, and ties, in natural order of their
// paths under the title.
bool episode_before(const ReadName& a, std::string_view a_path, const ReadName& b,
                    std::string_view b_path);

}  // namespace morvel
