/*
 * Decides which folders the library serves and where the TV playlist lives, using configuration
 * text, the desktop's user-dirs.dirs and the environment. library_folders gathers those inputs for
 * this process and hands them to choose_library_folders, which does the parsing without reading
 * files or the environment itself.
 */
#include "library/library_folders.h"

#include <cstdlib>

#include "common/config_keys.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {
namespace {

// A lone "/" is kept as it is, so the root folder is not emptied.
std::string without_trailing_slash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// XDG_VIDEOS_DIR="$HOME/Videos" -> /home/u/Videos; "" when absent or unusable.
std::string videos_dir(const std::string& user_dirs, const std::string& home) {
  for (const std::string& line : text_lines(user_dirs)) {
    std::string_view l = trim(line);
    static constexpr std::string_view kKey = "XDG_VIDEOS_DIR=";
    // Only the first XDG_VIDEOS_DIR line counts: once one is found, its answer is final, even "".
    if (l.rfind(kKey, 0) != 0) continue;
    std::string_view value = l.substr(kKey.size());
    // The value must be double-quoted; "$HOME" is expanded only at its start, and a relative path
    // is refused.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    std::string path;
    if (value.rfind("$HOME", 0) == 0) {
      path = home + std::string(value.substr(5));
    } else if (is_absolute_path(value)) {
      path = std::string(value);
    } else {
      return {};
    }
    path = without_trailing_slash(path);
    // Compared without trailing slashes: home "/home/u/" and value "$HOME/" both give "/home/u",
    // so "" is returned.
    return path == without_trailing_slash(home) ? std::string() : path;
  }
  return {};
}

}  // namespace

std::vector<std::string> choose_library_folders(const std::string& configured,
                                                const std::string& user_dirs,
                                                const std::string& home) {
  std::vector<std::string> folders;
  for (const std::string& entry : split(configured, "|")) {
    const std::string path(trim(entry));
    // Example: " /a/ | rel | /b" gives {"/a", "/b"}.
    if (is_absolute_path(path)) folders.push_back(without_trailing_slash(path));
  }
  if (!folders.empty()) return folders;
  if (std::string videos = videos_dir(user_dirs, home); !videos.empty()) return {videos};
  return {join_path(home, "Videos")};
}

std::vector<std::string> library_folders(const std::string& config_file) {
  const char* home_env = std::getenv("HOME");
  // Without HOME the root folder stands in; XDG_CONFIG_HOME counts only when absolute, and an
  // unreadable user-dirs.dirs reads as empty text.
  const std::string home = home_env ? home_env : "/";
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  const std::string config_home =
      config_env && is_absolute_path(config_env) ? config_env : join_path(home, ".config");
  const std::string user_dirs =
      read_text_file(join_path(config_home, "user-dirs.dirs")).value_or("");
  return choose_library_folders(config_text(config_file, config::kLibraryFolders), user_dirs, home);
}

std::string tv_playlist_path(const std::string& config_file, const std::string& app_folder) {
  std::string configured(trim(config_text(config_file, config::kTvFolder)));
  if (is_absolute_path(configured)) return configured;
  return join_path(app_folder, "tv.m3u");
}

}  // namespace morvel
