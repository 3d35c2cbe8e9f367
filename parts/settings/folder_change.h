#pragma once
#include <string>

namespace morvel {

class ProcessTable;
class ShellLauncher;

enum class FolderChange {
  Stored,         // the new folder reads back from where it was stored
  StoredForNextStart,  // stored, and the player fetches ahead into it from the next start
  NotStored,      // the files holding it could not be written
};

// Moves the download folder. With a known engine folder ("qvodw" holding an
// absolute path): ends every running engine player, then every transfer
// process (names compared ignoring case), stores the folder in the engine's
// files and starts the transfer process again from its folder. Without one
// (the program's own engine, libmpv): stores it in the configuration
// (S_q/savepath), where the player and the list commands read it.
FolderChange change_download_folder(const std::string& config_file, ProcessTable& processes,
                                    ShellLauncher& shell, const std::string& engine_dir,
                                    const std::string& folder);

}  // namespace morvel
