#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morvel {

// The library server's subtitle listing of an episode it serves
// (docs/library.md, "Subtitles"): for the media address
// ".../qvod/TITLE/EPISODE.ext" the listing is ".../qvod/TITLE/EPISODE.subs",
// one subtitle address a line.

// The listing's address; nullopt for any address not of that shape.
std::optional<std::string> subtitle_list_address(const std::string& media);

// The subtitle addresses of a listing that lie beside the media
// (".../qvod/TITLE/EPISODE.<name>" with a subtitle extension), at most 16;
// other lines are ignored.
std::vector<std::string> listed_subtitles(const std::string& media, const std::string& listing);

}  // namespace morvel
