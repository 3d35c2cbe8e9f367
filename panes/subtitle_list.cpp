/*
 * Recognises a served episode's address and, from it, builds the address of its subtitle listing.
 * It then filters a listing down to that episode's subtitle files, keeping at most kMostSubtitles
 * of them.
 */
#include "panes/subtitle_list.h"

#include "common/text.h"
#include "player/subtitle_files.h"

namespace morvel {

namespace {

constexpr std::size_t kMostSubtitles = 16;

bool all_digits(const std::string& s) {
  // At most nine digits, so the value fits an int.
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

// ".../qvod/TITLE/EPISODE." of a served episode's address; "" for another address.
std::string episode_stem(const std::string& media) {
  const auto scheme = media.find("://");
  if (scheme == std::string::npos || media.find('?') != std::string::npos) return {};
  const std::vector<std::string> parts = split(media.substr(scheme + 3), "/");
  if (parts.size() < 4 || parts[parts.size() - 3] != "qvod") return {};
  const std::string& file = parts.back();
  const std::string episode = file.substr(0, file.find('.'));
  if (!all_digits(parts[parts.size() - 2]) || !all_digits(episode)) return {};
  return media.substr(0, media.size() - file.size()) + episode + ".";
}

}  // namespace

std::optional<std::string> subtitle_list_address(const std::string& media) {
  const std::string stem = episode_stem(media);
  if (stem.empty()) return std::nullopt;
  // "…/qvod/12/3." becomes "…/qvod/12/3.subs".
  return stem + "subs";
}

std::vector<std::string> listed_subtitles(const std::string& media, const std::string& listing) {
  const std::string stem = episode_stem(media);
  std::vector<std::string> found;
  if (stem.empty()) return found;
  for (const std::string& raw : split(listing, "\n")) {
    const std::string line(trim(raw));
    // A line must start with the stem and have more after it. The rest, such as "en.srt", must be
    // a subtitle name with no '/'.
    if (line.size() <= stem.size() || line.compare(0, stem.size(), stem) != 0) continue;
    const std::string rest = line.substr(stem.size());
    if (rest.find('/') != std::string::npos || !is_subtitle_file(rest)) continue;
    found.push_back(line);
    // The list is cut off at kMostSubtitles entries, whatever the listing holds beyond that.
    if (found.size() == kMostSubtitles) break;
  }
  return found;
}

}  // namespace morvel
