#include "library/media_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>

#include "common/paths.h"
#include "library/media_names.h"
#include "library/name_reading.h"
#include "library/natural_order.h"

namespace morvel {
namespace {

constexpr int kMaxDepth = 4;  // sub-folders inside a title folder (seasons, discs)

std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;  // ".", ".." and hidden names
    names.emplace_back(e->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool is_link(const std::string& path) {
  struct stat link {};
  return lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
}

bool folder_present(const std::string& resolved_root) {
  struct stat st {};
  return !resolved_root.empty() && stat(resolved_root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Scanner {
public:
  explicit Scanner(const std::vector<std::string>& folders) {
    for (const std::string& f : folders) {
      const std::string r = resolved(f);
      if (!folder_present(r)) {
        scan_.offline.push_back(f);
      } else if (std::find(roots_.begin(), roots_.end(), r) == roots_.end()) {
        roots_.push_back(r);
        configured_.push_back(f);
      }
    }
  }

  LibraryScan run() {
    // Real entries first, in every library folder, then the links: a link to
    // a folder the library holds anyway must not take that folder's place.
    std::vector<std::pair<std::size_t, std::string>> links;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
      for (const std::string& name : entries(roots_[i])) {
        if (is_link(join_path(roots_[i], name))) {
          links.emplace_back(i, name);
        } else {
          add_entry(i, name);
        }
      }
    }
    for (const auto& [i, name] : links) add_entry(i, name);
    add_series();
    for (ScannedTitle& t : scan_.titles) finish(t);
    return std::move(scan_);
  }

private:
  // A video found, with what its path under its library folder says.
  struct Found {
    ScannedEpisode episode;
    ReadName read;
    std::string relative;  // under the library folder
  };
  // The loose videos of one series in one library folder.
  struct Series {
    std::size_t root = 0;
    std::vector<Found> videos;
  };

  static bool is_video(const std::string& name) {
    return !video_content_type(extension_of(name)).empty();
  }

  // stat() of the entry, refusing links that leave the library folders.
  bool follow(const std::string& path, struct stat& st) const {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) return false;
    if (S_ISLNK(link.st_mode) && !inside_folders(resolved(path), roots_)) return false;
    return stat(path.c_str(), &st) == 0;
  }

  // True when a title already covers the resolved path: the same folder or
  // file, or a place inside a title folder.
  bool covered(const std::string& real) const {
    if (loose_.count(real)) return true;
    for (std::string p = real; !p.empty(); p = p.substr(0, p.rfind('/'))) {
      if (title_folders_.count(p)) return true;
    }
    return false;
  }

  Found found(const std::string& path, const std::string& relative, const std::string& key,
              const struct stat& st) const {
    Found f{ScannedEpisode{path, display_name(without_extension(
                                     relative.substr(relative.rfind('/') + 1))),
                           st.st_size, st.st_mtime, key, {}, kNoSeason},
            read_name(display_name(relative)), relative};
    return f;
  }

  void add_entry(std::size_t root, const std::string& name) {
    const std::string path = join_path(roots_[root], name);
    struct stat st {};
    if (!follow(path, st)) return;
    const bool folder = S_ISDIR(st.st_mode);
    if (!folder && !(S_ISREG(st.st_mode) && is_video(name))) return;
    const std::string real = resolved(path);
    if (covered(real)) return;  // reached again through a link
    (folder ? title_folders_ : loose_).insert(real);
    // Keyed under the folder as configured, not as resolved: a folder that
    // is a link (a mount point elsewhere) keeps its keys when repointed.
    const std::string key = join_path(configured_[root], name);
    if (folder) {
      const ReadName folder_read = read_name(display_name(name));
      std::vector<Found> videos;
      collect(path, name, key, 0, videos);
      if (folder_read.is_episode() && !folder_read.series.empty()) {
        // A release's folder ("Show.S01.720p.BluRay-GROUP"): its videos
        // belong to its series, whatever short names they have inside
        // ("ksd-show.s01e02.mkv").
        for (Found& f : videos) {
          if (f.read.is_episode()) {
            f.read.series = folder_read.series;
            if (!f.read.year) f.read.year = folder_read.year;
          }
          add_to_series(root, std::move(f));
        }
        return;
      }
      if (holds_downloads(name, videos)) {
        for (Found& f : videos) add_loose(root, std::move(f));
        return;
      }
      ScannedTitle title{key, clean_title(display_name(name)), st.st_mtime, {}, path,
                         configured_[root]};
      folder_titles_.emplace(std::make_pair(root, series_key_text(folder_series(display_name(name)))),
                             scan_.titles.size());
      for (Found& f : videos) pending_[scan_.titles.size()].push_back(std::move(f));
      scan_.titles.push_back(std::move(title));
      return;
    }
    add_loose(root, found(path, name, key, st));
  }

  // A folder that gathers downloads ("TV/", "complete/"), not a title: its
  // videos name two series or more, none of them the folder's own.
  static bool holds_downloads(const std::string& name, const std::vector<Found>& videos) {
    const std::string own = series_key_text(folder_series(display_name(name)));
    std::set<std::string> others;
    for (const Found& f : videos) {
      if (!f.read.is_episode() || f.read.series.empty()) continue;
      const std::string series = series_key_text(f.read.series);
      if (series == own) return false;
      others.insert(series);
    }
    return others.size() >= 2;
  }

  // A video lying loose: an episode goes to its series, a film is a title.
  void add_loose(std::size_t root, Found f) {
    if (f.read.sample) return;
    if ((f.read.is_episode() && !f.read.series.empty()) || f.read.part > 0) {
      add_to_series(root, std::move(f));
      return;
    }
    ScannedTitle title{f.episode.key, f.read.title, f.episode.mtime, {}, f.episode.path,
                       configured_[root]};
    pending_[scan_.titles.size()].push_back(std::move(f));
    scan_.titles.push_back(std::move(title));
  }

  void add_to_series(std::size_t root, Found f) {
    if (f.read.sample) return;
    const std::string text =
        series_key_text(f.read.is_episode() && !f.read.series.empty() ? f.read.series
                                                                     : f.read.title);
    Series& s = series_[{root, text}];
    s.root = root;
    s.videos.push_back(std::move(f));
  }

  // Series' loose videos: into the title of a folder named for the series,
  // else a title of their own keyed by the series' name.
  void add_series() {
    for (auto& [id, s] : series_) {
      const auto folder = folder_titles_.find(id);
      if (folder != folder_titles_.end()) {
        for (Found& f : s.videos) pending_[folder->second].push_back(std::move(f));
        continue;
      }
      const std::string key = configured_[s.root] + "//" + id.second;
      pending_[scan_.titles.size()] = std::move(s.videos);
      scan_.titles.push_back(ScannedTitle{key, {}, 0, {}, key, configured_[s.root]});
      series_titles_.insert(scan_.titles.size() - 1);
    }
  }

  // The title's episodes in their order, labelled; its name when it is a
  // series' (from its first episode) and its newest time.
  void finish(ScannedTitle& title) {
    const std::size_t at = static_cast<std::size_t>(&title - scan_.titles.data());
    std::vector<Found>& videos = pending_[at];
    std::stable_sort(videos.begin(), videos.end(), [](const Found& a, const Found& b) {
      return episode_before(a.read, a.relative, b.read, b.relative);
    });
    if (series_titles_.count(at) && !videos.empty()) {
      const ReadName& first = videos.front().read;
      std::string name = first.is_episode() && !first.series.empty() ? first.series : first.title;
      int year = 0;
      for (const Found& f : videos) {
        if (f.read.year && f.read.is_episode()) {
          year = f.read.year;
          break;
        }
      }
      if (first.is_episode() && year) name += " (" + std::to_string(year) + ")";
      title.name = name;
    }
    for (Found& f : videos) {
      f.episode.label = episode_label(f.read, f.episode.name);
      f.episode.season = season_group(f.read);
      title.episodes.push_back(std::move(f.episode));
    }
    if (!title.episodes.empty()) {
      title.newest = 0;
      for (const auto& e : title.episodes) title.newest = std::max(title.newest, e.mtime);
    }
  }

  void collect(const std::string& folder, const std::string& relative, const std::string& key,
               int depth, std::vector<Found>& out) {
    for (const std::string& name : entries(folder)) {
      const std::string path = join_path(folder, name);
      struct stat st {};
      if (!follow(path, st)) continue;
      if (S_ISDIR(st.st_mode) && depth < kMaxDepth) {
        collect(path, relative + "/" + name, key + "/" + name, depth + 1, out);
      } else if (S_ISREG(st.st_mode) && is_video(name)) {
        Found f = found(path, relative + "/" + name, key + "/" + name, st);
        if (!f.read.sample) out.push_back(std::move(f));
      }
    }
  }

  std::vector<std::string> roots_;       // resolved
  std::vector<std::string> configured_;  // the same, as configured
  LibraryScan scan_;
  std::set<std::string> title_folders_;  // resolved
  std::set<std::string> loose_;             // resolved
  // Videos found for each title (by its place in scan_.titles), in no order yet.
  std::map<std::size_t, std::vector<Found>> pending_;
  // Titles of folders by (library folder, series name as series_key_text
  // writes it); series' loose videos by the same.
  std::map<std::pair<std::size_t, std::string>, std::size_t> folder_titles_;
  std::map<std::pair<std::size_t, std::string>, Series> series_;
  std::set<std::size_t> series_titles_;
};

}  // namespace

std::vector<std::string> resolve_folders(const std::vector<std::string>& folders) {
  std::vector<std::string> out;
  for (const std::string& f : folders) {
    std::string r = resolved(f);
    if (!r.empty() && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  return out;
}

bool inside_folders(const std::string& resolved_path,
                    const std::vector<std::string>& resolved_roots) {
  if (resolved_path.empty()) return false;
  for (const std::string& root : resolved_roots) {
    if (root == "/") return true;
    if (resolved_path.size() > root.size() && resolved_path.compare(0, root.size(), root) == 0 &&
        resolved_path[root.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool LibraryScan::has_video() const {
  return std::any_of(titles.begin(), titles.end(),
                     [](const ScannedTitle& t) { return !t.episodes.empty(); });
}

LibraryScan scan_library(const std::vector<std::string>& folders) {
  return Scanner(folders).run();
}

}  // namespace morvel
