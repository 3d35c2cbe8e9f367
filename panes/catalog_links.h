#pragma once
#include <string>

#include "app/window_parts.h"

namespace morvel {

// rodorad://id-source-episode-title: asks the server for the episode and
// sends the resulting play link through Web1, whose handler plays it.
void look_up_episode(WindowParts& parts, const std::string& url);

// dadavu://kind&&&address&&&title&&&name&&&id&&&source&&&episode[&&&flag]:
// plays the episode on the player ("qvod") or in the web player page, records
// it in the network task list and shows the player page with its episode list.
void play_episode(WindowParts& parts, const std::string& url);

}  // namespace morvel
