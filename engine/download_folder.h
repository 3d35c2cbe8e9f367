#pragma once
#include <string>

#include "app/window_parts.h"

namespace morvel {

// The engine's folder: the one the engine check found, else the one recorded
// in the configuration (S_q/qvodw), which is then taken as known. "" while
// neither names one; the stored "0" means never recorded.
std::string engine_folder(WindowParts& parts);

// Where the engine puts what it downloads (save_path_get of the engine's
// folder): the folder the list commands and the settings dialog act on.
std::string download_folder(WindowParts& parts);

}  // namespace morvel
