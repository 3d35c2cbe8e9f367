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

class Scanner {
public:
  explicit Scanner(const std::vector<std::string>& folders) : roots_(resolve_folders(folders)) {}

  std::vector<ScannedTitle> run() {
    for (const std::string& root : roots_) {
      for (const std::string& name : entries(root)) {
        const std::string path = join_path(root, name);
        struct stat st {};
        if (!follow(path, st)) continue;
        if (S_ISDIR(st.st_mode)) {
          add_folder_title(path, name, st);
        } else if (S_ISREG(st.st_mode) && is_video(name)) {
          add_loose_title(path, name, st);
        }
      }
    }
    return std::move(titles_);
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

  void add_folder_title(const std::string& path, const std::string& name,
                        const struct stat& st) {
    if (!seen_.insert(resolved(path)).second) return;  // reached twice through links
    ScannedTitle title{path, display_name(name), st.st_mtime, {}};
    collect(path, 0, title.episodes);
    std::stable_sort(title.episodes.begin(), title.episodes.end(),
                     [](const ScannedEpisode& a, const ScannedEpisode& b) {
                       return episode_before(a.name, b.name);
                     });
    if (!title.episodes.empty()) {
      title.newest = 0;
      for (const auto& e : title.episodes) title.newest = std::max(title.newest, e.mtime);
    }
    titles_.push_back(std::move(title));
  }

  void add_loose_title(const std::string& path, const std::string& name, const struct stat& st) {
    if (!seen_.insert(resolved(path)).second) return;
    const std::string shown = display_name(without_extension(name));
    titles_.push_back(ScannedTitle{path, shown, st.st_mtime,
                                   {ScannedEpisode{path, shown, st.st_size, st.st_mtime}}});
  }

  void collect(const std::string& folder, int depth, std::vector<ScannedEpisode>& out) {
    for (const std::string& name : entries(folder)) {
      const std::string path = join_path(folder, name);
      struct stat st {};
      if (!follow(path, st)) continue;
      if (S_ISDIR(st.st_mode) && depth < kMaxDepth) {
        collect(path, depth + 1, out);
      } else if (S_ISREG(st.st_mode) && is_video(name)) {
        out.push_back(ScannedEpisode{path, display_name(without_extension(name)), st.st_size,
                                     st.st_mtime});
      }
    }
  }

  std::vector<std::string> roots_;
  std::vector<ScannedTitle> titles_;
  std::set<std::string> seen_;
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

std::vector<ScannedTitle> scan_library(const std::vector<std::string>& folders) {
  return Scanner(folders).run();
}

}  // namespace morvel
