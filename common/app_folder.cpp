/*
 * Works out the folder where the program keeps its files, then creates it. That is the
 * executable's folder when it is writable and not an installed prefix; otherwise it is "morvel"
 * under the user's data folder.
 */
#include "common/app_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace morvel {

namespace fs = std::filesystem;

namespace {

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string home_folder() {
  std::string home = env_or_empty("HOME");
  // An unset or empty HOME falls back to /tmp, so the paths built on it are never rooted at an
  // empty string.
  return home.empty() ? "/tmp" : home;
}

}  // namespace

std::string choose_app_folder(const std::string& exe_folder, bool exe_folder_writable,
                              const std::string& xdg_data_home, const std::string& home) {
  if (!exe_folder.empty() && exe_folder_writable) return exe_folder;
  // A relative XDG_DATA_HOME is ignored. With HOME /home/a and no XDG_DATA_HOME, the result is
  // /home/a/.local/share/morvel.
  const std::string data = is_absolute_path(xdg_data_home)
                               ? xdg_data_home
                               : join_path(home, ".local/share");
  return join_path(data, "morvel");
}

bool installed_in_prefix(const std::string& exe_folder) {
  // Looks for <exe_folder>/../share/applications/morvel.desktop, the entry an install into that
  // prefix leaves.
  return file_exists(join_path(exe_folder, std::string("../share/applications/") + kDesktopEntryName));
}

std::string locate_app_folder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the folder stays empty, and that sends choose_app_folder
  // to the data folder.
  const std::string exe_folder = ec ? std::string() : exe.parent_path().string();
  // An install (say into ~/.local) may leave the program's folder writable:
  // the files still belong in the data folder, not beside other programs.
  const bool portable = !exe_folder.empty() && ::access(exe_folder.c_str(), W_OK) == 0 &&
                        !installed_in_prefix(exe_folder);
  const std::string folder =
      choose_app_folder(exe_folder, portable, env_or_empty("XDG_DATA_HOME"), home_folder());
  fs::create_directories(folder, ec);
  return folder;
}

std::string media_fallback_folder() { return with_trailing_slash(join_path(home_folder(), "Media")); }

}  // namespace morvel
