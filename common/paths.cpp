#include "common/paths.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/text.h"

namespace morvel {

namespace fs = std::filesystem;

std::string file_part(std::string_view path) {
  if (contains(path, "://")) return {};
  const std::size_t at = path.rfind('/');
  if (at == std::string_view::npos) return {};
  return std::string(path.substr(at + 1));
}

std::string base_part(std::string_view name) {
  const std::size_t at = name.rfind('.');
  if (at == std::string_view::npos) return {};
  return std::string(name.substr(0, at));
}

std::string join_path(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (out.back() != '/') out += '/';
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out += name;
  return out;
}

std::string with_trailing_slash(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

bool is_absolute_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool folder_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool dir_list(const std::string& folder, const std::string& pattern,
              std::vector<std::string>& names) {
  const bool all = pattern == "*.*" || pattern == "*";
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (all || fnmatch(pattern.c_str(), name.c_str(), 0) == 0) found.push_back(name);
  }
  if (found.empty()) return false;
  std::sort(found.begin(), found.end());
  names = std::move(found);
  return true;
}

}  // namespace morvel
