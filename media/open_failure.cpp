#include "media/open_failure.h"

#include "common/text.h"

namespace morvel {

OpenFailure classify_open_failure(const OpenFailureFacts& f) {
  if (!f.network) {
    if (!f.file_exists) return OpenFailure::Missing;
    if (f.file_size == 0) return OpenFailure::Empty;
    return OpenFailure::NotMedia;   // it is there and readable: the content is the matter
  }
  if (f.not_media) return OpenFailure::NotMedia;
  // The library tells a folder that is away by the reason of its 503.
  if (contains(f.engine_log, kFolderAwayReason)) return OpenFailure::FolderAway;
  // The engine's stream layer reports the server's answer only in its log.
  if (contains(f.engine_log, "HTTP error 404") || contains(f.engine_log, "404 Not Found") ||
      contains(f.engine_log, "HTTP error 410")) {
    return OpenFailure::NotFound;
  }
  return OpenFailure::Unreachable;
}

}  // namespace morvel
