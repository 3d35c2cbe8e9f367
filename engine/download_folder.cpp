/*
 * Finds the engine folder lazily, caching a recorded configuration value in parts, and maps that
 * folder to its download folder.
 */
#include "engine/download_folder.h"

#include "app/ini_file.h"
#include "engine/save_path.h"

namespace morvel {

std::string engine_folder(WindowParts& parts) {
  if (parts.qvod_dir.empty()) {
    const std::string stored = ini_read(parts.config_file, "S_q", "qvodw", "0");
    if (stored != "0") parts.qvod_dir = stored;
  }
  return parts.qvod_dir;
}

std::string download_folder(WindowParts& parts) { return save_path_get(engine_folder(parts)); }

}  // namespace morvel
