#pragma once
#include <string>

namespace morvel {

// Where the program keeps its files (config.dll, date.dat, date_f.dat, c.htm,
// f.htm, i.gif, update.exe): the executable's own folder when it is writable,
// which makes a copied binary a portable install; otherwise "morvel" under the
// user's data folder ($XDG_DATA_HOME, or ~/.local/share).
std::string choose_app_folder(const std::string& exe_folder, bool exe_folder_writable,
                              const std::string& xdg_data_home, const std::string& home);

// The desktop entry an install puts into <prefix>/share/applications.
inline constexpr const char* kDesktopEntryName = "morvel.desktop";

// True when the program in exe_folder (<prefix>/bin) was installed with its
// desktop entry: such a copy is no portable install even where its folder is
// writable (a per-user install into ~/.local).
bool installed_in_prefix(const std::string& exe_folder);

// The application folder of this process, created when missing.
std::string locate_app_folder();

// The folder used when no download folder is known: ~/Media/.
std::string media_fallback_folder();

}  // namespace morvel
