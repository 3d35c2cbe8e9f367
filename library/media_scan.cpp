#include "library/media_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "common/paths.h"
#include "library/media_names.h"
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
    return std::move(scan_);
  }

private:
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
      add_folder_title(path, name, key, root, st);
    } else {
      const std::string shown = display_name(without_extension(name));
      scan_.titles.push_back(ScannedTitle{key, shown, st.st_mtime,
                                          {ScannedEpisode{path, shown, st.st_size, st.st_mtime,
                                                          key}},
                                          path, configured_[root]});
    }
  }

  void add_folder_title(const std::string& path, const std::string& name, const std::string& key,
                        std::size_t root, const struct stat& st) {
    ScannedTitle title{key, display_name(name), st.st_mtime, {}, path, configured_[root]};
    collect(path, key, 0, title.episodes);
    std::stable_sort(title.episodes.begin(), title.episodes.end(),
                     [](const ScannedEpisode& a, const ScannedEpisode& b) {
                       return episode_before(a.name, b.name);
                     });
    if (!title.episodes.empty()) {
      title.newest = 0;
      for (const auto& e : title.episodes) title.newest = std::max(title.newest, e.mtime);
    }
    scan_.titles.push_back(std::move(title));
  }

  void collect(const std::string& folder, const std::string& key, int depth,
               std::vector<ScannedEpisode>& out) {
    for (const std::string& name : entries(folder)) {
      const std::string path = join_path(folder, name);
      struct stat st {};
      if (!follow(path, st)) continue;
      if (S_ISDIR(st.st_mode) && depth < kMaxDepth) {
        collect(path, key + "/" + name, depth + 1, out);
      } else if (S_ISREG(st.st_mode) && is_video(name)) {
        out.push_back(ScannedEpisode{path, display_name(without_extension(name)), st.st_size,
                                     st.st_mtime, key + "/" + name});
      }
    }
  }

  std::vector<std::string> roots_;       // resolved
  std::vector<std::string> configured_;  // the same, as configured
  LibraryScan scan_;
  std::set<std::string> title_folders_;  // resolved
  std::set<std::string> loose_;             // resolved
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
