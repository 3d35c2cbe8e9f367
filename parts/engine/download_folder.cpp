/*
 * Resolves the engine's folder, caching the configured one, and from it the folder downloads go
 * to.
 */
#include "parts/engine/download_folder.h"

#include "common/app_folder.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "parts/engine/save_path.h"

namespace morvel {

std::string engine_folder(const std::string& config_file, std::string& engine_dir) {
  if (engine_dir.empty()) {
    const std::string stored = config_text(config_file, config::kEngineFolder);
    // Any stored value other than "0" is cached, so later calls skip the configuration read.
    if (stored != "0") engine_dir = stored;
  }
  return engine_dir;
}

std::string download_folder_of(const std::string& config_file, const std::string& engine_dir) {
  if (is_absolute_path(engine_dir)) return save_path_get(engine_dir);
  const std::string own = config_text(config_file, config::kOwnDownloadFolder);
  // An absolute own folder gets a trailing slash; anything else falls back.
  return is_absolute_path(own) ? with_trailing_slash(own) : media_fallback_folder();
}

std::string download_folder(const std::string& config_file, std::string& engine_dir) {
  return download_folder_of(config_file, engine_folder(config_file, engine_dir));
}

}  // namespace morvel
