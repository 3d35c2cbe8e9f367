#pragma once
#include <cstdint>
#include <string>

#include "ports/player.h"

namespace morvel {

// The reason phrase the library's server answers a request for media of a
// library folder that is away with (status 503).
inline constexpr const char* kFolderAwayReason = "Library Folder Offline";

// What is known when the engine gives up opening an item.
struct OpenFailureFacts {
  bool network = false;        // an address, not a local path
  bool not_media = false;      // the engine read it but found no format it knows
  bool file_exists = false;    // local path: a file is there
  std::int64_t file_size = 0;  // local path: its size in bytes
  std::string engine_log;      // the engine's warnings and errors since the open
};

// The reason to tell the user, from the most certain fact down: a missing or
// empty local file, content the engine does not know, a server that answered
// "not found", a server that could not be reached.
OpenFailure classify_open_failure(const OpenFailureFacts& facts);

}  // namespace morvel
