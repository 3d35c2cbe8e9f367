/*
 * Starts the engine terminal program from the engine folder, but only when that folder is an
 * absolute path and the program file exists there.
 */
#include "engine/transfer_process.h"

#include "common/paths.h"
#include "engine/processes.h"

namespace morvel {

void start_transfer_process(WindowParts& parts) {
  if (!is_absolute_path(parts.engine_dir)) return;
  const std::string program = join_path(parts.engine_dir, kEngineTerminal);
  if (file_exists(program)) parts.shell->start_program(program, {});
}

}  // namespace morvel
