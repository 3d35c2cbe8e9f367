#include "parts/settings/folder_change.h"

#include "common/config_keys.h"
#include "common/paths.h"
#include "common/text.h"
#include "parts/engine/download_folder.h"
#include "parts/engine/processes.h"
#include "parts/engine/save_path.h"
#include "ports/process_table.h"
#include "ports/shell_launcher.h"

namespace morvel {

namespace {

void end_all(ProcessTable& table, const std::string& name) {
  for (const ProcessInfo& process : table.list()) {
    if (same_ignoring_case(process.name, name)) table.terminate(process.pid);
  }
}

}  // namespace

FolderChange change_download_folder(const std::string& config_file, ProcessTable& processes,
                                    ShellLauncher& shell, const std::string& engine_dir,
                                    const std::string& folder) {
  if (!is_absolute_path(engine_dir)) {
    // No outside engine: nothing to end or start again.
    config_write(config_file, config::kOwnDownloadFolder, folder);
    // The list commands read it at each use; the player takes its folder
    // for fetching ahead when the window is made.
    return download_folder_of(config_file, engine_dir) == folder
               ? FolderChange::StoredForNextStart
               : FolderChange::NotStored;
  }
  end_all(processes, kEnginePlayer);
  end_all(processes, kEngineTerminal);
  save_path_set(engine_dir, folder);
  shell.start_program(join_path(engine_dir, kEngineTerminal), {});
  return save_path_get(engine_dir) == folder ? FolderChange::Stored : FolderChange::NotStored;
}

}  // namespace morvel
