#pragma once
#include <functional>
#include <string>

#include "window/window_parts.h"

namespace morvel {

// Starts a fetch whose reply is handed to `done` later, from the main loop.
using StartFetch = std::function<void(const std::string& url, Fetcher::Done done)>;

// rodorad://id-source-episode-title: asks the server for the episode and,
// when the reply comes, sends the resulting play link through the catalog
// pane, whose handler plays it. The window goes on meanwhile.
void look_up_episode(WindowParts& parts, const std::string& url, const StartFetch& fetch);

// dadavu://kind&&&address&&&title&&&name&&&id&&&source&&&episode[&&&flag]:
// plays the episode on the player ("qvod") or in the web player page, records
// it in the network task list and shows the player page with its episode list.
void play_episode(WindowParts& parts, const std::string& url);

}  // namespace morvel
