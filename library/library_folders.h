#pragma once
#include <string>
#include <vector>

namespace morvel {

// The folders the library serves. `configured` is the value of [Server]
// Library ("|"-separated absolute paths; other entries are skipped); without
// any, the desktop's videos folder named in `user_dirs` (the text of
// user-dirs.dirs) when it is not the home folder itself, else ~/Videos.
std::vector<std::string> choose_library_folders(const std::string& configured,
                                                const std::string& user_dirs,
                                                const std::string& home);

// The same for this process: [Server] Library of the configuration file, the
// user's user-dirs.dirs ($XDG_CONFIG_HOME, or ~/.config) and $HOME.
std::vector<std::string> library_folders(const std::string& config_file);

// The TV playlist: [Server] Tv of the configuration file when set, else
// "tv.m3u" in the application folder.
std::string tv_playlist_path(const std::string& config_file, const std::string& app_folder);

}  // namespace morvel
