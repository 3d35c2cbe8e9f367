/*
 * Turns window button, transport button and view values into the fixed names that RecordingParts
 * writes into its log, so tests compare readable words instead of numbers.
 */
#pragma once
#include <string>

#include "contracts/window_ids.h"

namespace morvel::testing {

// The window's names as test logs write them: "select_tab player_tab", not a
// number.
inline std::string name_of(WindowButton button) {
  // Any value not among these cases falls through to the line after the switch: a button value of
  // 42 gives "button 42".
  switch (button) {
    case kMinimiseButton: return "minimise";
    case kMaximiseButton: return "maximise";
    case kCloseButton: return "close";
    case kCompactButton: return "compact";
    case kOnTopButton: return "on_top";
    case kMenuButton: return "menu";
    // The two splitters are logged as "side_panel_splitter" and "tv_panel_splitter", which keeps
    // them apart from the transport button logged as "side_panel".
    case kSidePanelButton: return "side_panel_splitter";
    case kLocalListTab: return "local_list_tab";
    case kCatalogTab: return "catalog_tab";
    case kPlayerTab: return "player_tab";
    case kSidePanelHeader: return "side_panel_header";
    case kEpisodesTab: return "episodes_tab";
    case kTaskListTab: return "task_list_tab";
    case kTvTab: return "tv_tab";
    case kFeaturedTab: return "featured_tab";
    case kTvPanelButton: return "tv_panel_splitter";
  }
  return "button " + std::to_string(static_cast<int>(button));
}

inline std::string name_of(TransportButton button) {
  switch (button) {
    case kPlayPause: return "play_pause";
    case kStop: return "stop";
    case kMute: return "mute";
    case kFullScreen: return "full_screen";
    case kOpenFile: return "open_file";
    case kPreviousEpisode: return "previous_episode";
    case kSidePanel: return "side_panel";
    case kNextEpisode: return "next_episode";
  }
  // An unlisted transport value is named by its number, as in "transport 9".
  return "transport " + std::to_string(static_cast<int>(button));
}

inline std::string name_of(MainView view) {
  switch (view) {
    case kNoView: return "none";
    case kWebView: return "web_view";
    case kPlayerView: return "player_view";
    case kTvView: return "tv_view";
  }
  // An unlisted view is named by its number, as in "view 7".
  return "view " + std::to_string(static_cast<int>(view));
}

}  // namespace morvel::testing
