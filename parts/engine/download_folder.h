#pragma once
#include <string>

namespace morvel {

// The engine's folder: the one the engine check found (`engine_dir`), else
// the one recorded in the configuration (S_q/qvodw), which is then taken as
// known and kept in `engine_dir`. "" while neither names one; the stored "0"
// means never recorded.
std::string engine_folder(const std::string& config_file, std::string& engine_dir);

// Where downloads and the player's pre-buffer go: with a known engine folder
// the engine's own setting (save_path_get); otherwise the program's
// (S_q/savepath when it is an absolute path); else the fallback ~/Media/.
std::string download_folder_of(const std::string& config_file, const std::string& engine_dir);

// download_folder_of the engine's folder: the folder the list commands, the
// settings dialog and the player act on.
std::string download_folder(const std::string& config_file, std::string& engine_dir);

}  // namespace morvel
