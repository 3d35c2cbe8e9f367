/*
 * Launches the transfer program with no arguments, by its full path inside a known absolute engine
 * folder.
 */
#include "parts/engine/transfer_process.h"

#include "common/paths.h"
#include "parts/engine/processes.h"
#include "ports/shell_launcher.h"

namespace morvel {

void start_transfer_process(const std::string& engine_dir, ShellLauncher& shell) {
  if (!is_absolute_path(engine_dir)) return;
  const std::string program = join_path(engine_dir, kEngineTerminal);
  if (file_exists(program)) shell.start_program(program, {});
}

}  // namespace morvel
