/*
 * Maps a served episode's media address to its subtitle listing and picks the usable lines from
 * that listing. Both functions work from the episode stem, so any other address gives no listing
 * and no subtitles.
 */
#include "parts/panes/subtitle_list.h"

#include "common/text.h"
#include "parts/panes/links.h"
#include "media/subtitle_files.h"

namespace morvel {

namespace {

constexpr std::size_t kMostSubtitles = 16;

// ".../qvod/TITLE/EPISODE." of a served episode's address; "" for another address.
std::string episode_stem(const std::string& media) {
  const auto served = served_episode(media);
  return served ? served->stem : std::string();
}

}  // namespace

std::optional<std::string> subtitle_list_address(const std::string& media) {
  const std::string stem = episode_stem(media);
  if (stem.empty()) return std::nullopt;
  return stem + "subs";
}

std::vector<std::string> listed_subtitles(const std::string& media, const std::string& listing) {
  const std::string stem = episode_stem(media);
  std::vector<std::string> found;
  if (stem.empty()) return found;
  for (const std::string& raw : split(listing, "\n")) {
    const std::string line(trim(raw));
    // A line must extend the stem: with stem ".../qvod/T/E." the line ".../qvod/T/E.en.srt" leaves
    // "en.srt" for the checks below, while a line whose rest is "x/en.srt" is dropped for its
    // slash.
    if (line.size() <= stem.size() || line.compare(0, stem.size(), stem) != 0) continue;
    const std::string rest = line.substr(stem.size());
    if (rest.find('/') != std::string::npos || !is_subtitle_file(rest)) continue;
    found.push_back(line);
    if (found.size() == kMostSubtitles) break;
  }
  return found;
}

}  // namespace morvel
