#pragma once

#include "window/window_parts.h"

namespace morvel {

// The web player (or the end of playback) reports that the item has played
// to its end: the status monitor runs again and, when the user wants the next
// episode played, the prepared next episode starts, or the title's episode
// page is asked to start it.
void on_end_signal(WindowParts& parts);

}  // namespace morvel
