#pragma once
#include <string>

#include "app/window_parts.h"

namespace morvel {

// The engine's processes, by image name.
inline constexpr const char* kEnginePlayer = "QvodPlayer.exe";
inline constexpr const char* kEngineTransfer = "QvodTerminal.exe";

enum class FolderChange {
  Stored,         // the engine reads the new folder back
  EngineUnknown,  // no engine folder: nothing was ended or written
  NotStored,      // the engine's files could not be written
};

// Moves the engine's download folder: ends every running engine player, then
// every transfer process (names compared ignoring case), stores the folder in
// the engine's files and starts the transfer process again from its folder.
// The engine's folder ("qvodw") is unknown unless it is an absolute path
// ("0" when it was never found).
FolderChange change_download_folder(WindowParts& parts, const std::string& engine_dir,
                                    const std::string& folder);

}  // namespace morvel
