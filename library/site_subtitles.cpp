// The subtitle files of a served episode: their listing and the files
// themselves, under the episode's media path (docs/library.md, "Subtitles").
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/paths.h"
#include "common/text.h"
#include "library/contained_open.h"
#include "library/media_scan.h"
#include "library/site_pages.h"
#include "library/site_router.h"
#include "media/subtitle_files.h"

namespace morvel {
namespace {

// The names in the folder of `video`.
std::vector<std::string> names_beside(const std::string& video) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(video).parent_path();
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

// "N.NAME": the served name of the episode's subtitle file N, NAME its own
// file name (escaped): the player shows it, and takes the language from it.
std::string served_name(std::size_t n, const std::string& subtitle) {
  return std::to_string(n) + "." + escaped_name(subtitle);
}

}  // namespace

SiteReply SiteRouter::subtitles(const EpisodeRow& episode, const std::string& rest,
                                const SiteRequest& request) {
  const auto none = [] { return SiteReply{404, "text/plain; charset=utf-8", "404", {}, 0, 0, {}}; };
  const std::string video_name = std::filesystem::path(episode.path).filename().string();
  const std::vector<std::string> files = subtitle_files_of(video_name, names_beside(episode.path));
  const std::string media = media_address(base_for(request), episode);
  const std::string stem = media.substr(0, media.rfind('/') + 1) + std::to_string(episode.id) + ".";
  if (rest == "subs") {
    std::string listing;
    for (std::size_t n = 0; n < files.size(); ++n) {
      listing += stem + served_name(n, files[n]) + "\n";
    }
    return SiteReply{200, "text/plain; charset=utf-8", listing, {}, 0, 0, {}};
  }
  // "N.NAME": the file must still be number N with that name.
  const std::size_t dot = rest.find('.');
  const std::string number = rest.substr(0, dot);
  if (dot == std::string::npos || number.empty() || number.size() > 4 ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    return none();
  }
  const auto n = static_cast<std::size_t>(std::atoi(number.c_str()));
  // The HTTP layer hands the path over with its escapes decoded.
  if (n >= files.size() ||
      (rest != std::to_string(n) + "." + files[n] && rest != served_name(n, files[n]))) {
    return none();
  }
  // Opened first and checked as opened, as the media are: a link swapped in
  // meanwhile must not reach outside the library.
  const std::string folder = std::filesystem::path(episode.path).parent_path().string();
  FileDescriptor opened =
      open_inside(join_path(folder, files[n]), resolve_folders(settings_.served_folders));
  struct stat st {};
  if (!opened || fstat(opened.get(), &st) != 0) return none();
  const bool vtt = same_ignoring_case(rest.substr(rest.rfind('.') + 1), "vtt");
  return SiteReply{200, vtt ? "text/vtt" : "text/plain", "", std::move(opened), 0, st.st_size, {}};
}

}  // namespace morvel
