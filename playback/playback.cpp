/*
 * Builds every playback part on the same WindowParts. connect must run before use, because parts
 * such as KeyInput reach the transport through parts.transport.
 */
#include "playback/playback.h"

namespace morvel {

Playback::Playback(WindowParts& window_parts, const Clock& clock)
    : parts(window_parts),
      transport(window_parts),
      monitor(window_parts, clock),
      episodes(window_parts),
      seek_bar(window_parts),
      volume(window_parts),
      keys(window_parts, volume),
      menu(window_parts, episodes) {}

void Playback::connect() {
  parts.transport = &transport;
  parts.episodes = &episodes;
}

}  // namespace morvel
