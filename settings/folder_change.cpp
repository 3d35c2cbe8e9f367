/*
 * Moves the engine's download folder. Without an absolute engine folder it writes the program's
 * own setting. Otherwise it ends the engine's processes, rewrites the engine's save path and
 * restarts the transfer process. Each path reports `Stored` only when reading the value back gives
 * the requested folder.
 */
#include "settings/folder_change.h"

#include "common/ini_file.h"
#include "common/paths.h"
#include "common/text.h"
#include "engine/download_folder.h"
#include "engine/processes.h"
#include "engine/save_path.h"

namespace morvel {

namespace {

// Ends every listed process whose name matches, ignoring case, so multiple running copies are all
// stopped.
void end_all(ProcessTable& table, const std::string& name) {
  for (const ProcessInfo& process : table.list()) {
    if (same_ignoring_case(process.name, name)) table.terminate(process.pid);
  }
}

}  // namespace

FolderChange change_download_folder(WindowParts& parts, const std::string& engine_dir,
                                    const std::string& folder) {
  // A relative value such as the default "0" means no engine folder was found.
  if (!is_absolute_path(engine_dir)) {
    // No outside engine: nothing to end or start again.
    ini_write(parts.config_file, "S_q", kOwnDownloadFolderKey, folder);
    return download_folder_of(parts.config_file, engine_dir) == folder ? FolderChange::Stored
                                                                       : FolderChange::NotStored;
  }
  // The player is ended before the terminal, and both before the save path is written.
  end_all(*parts.processes, kEnginePlayer);
  end_all(*parts.processes, kEngineTerminal);
  save_path_set(engine_dir, folder);
  parts.shell->start_program(join_path(engine_dir, kEngineTerminal), {});
  // Success is judged by reading the engine's save path back, not by the write.
  return save_path_get(engine_dir) == folder ? FolderChange::Stored : FolderChange::NotStored;
}

}  // namespace morvel
