#pragma once
#include <string>
#include <string_view>

#include "ports/web_pane.h"

namespace morvel {

// An empty page in the window's dark colour: the episode list pane while no
// title plays.
inline constexpr const char* kDarkPage =
    "<html><head><style type=\"text/css\">"
    "*{margin:0;padding:0;}body{overflow:auto;background:#212121;width:100%;}"
    "</style></head><body></body></html>";

// The episode list beside the player always shows the playing title's
// episodes with the playing one marked: it is filled whenever an episode of a
// title starts (from the catalog, the list, the list itself, or the next
// episode following), and emptied when an item without a title starts.
void show_episode_list(const WebPanes& panes, const std::string& server, std::string_view id,
                       std::string_view source, std::string_view episode, std::string_view title);
void clear_episode_list(const WebPanes& panes);

}  // namespace morvel
