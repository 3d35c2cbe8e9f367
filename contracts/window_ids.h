#pragma once
#include <cstddef>

namespace morvel {

// The main window's own buttons: title buttons, main tabs, side tabs and the
// panel splitters. A tab's number is also what the window keeps as the
// selected tab.
enum WindowButton : int {
  kMinimiseButton = 0,
  kMaximiseButton = 1,
  kCloseButton = 2,
  kCompactButton = 3,
  kOnTopButton = 4,
  kMenuButton = 5,
  kSidePanelButton = 6,   // splitter of the player page's side panel
  kLocalListTab = 7,      // side tab: the local play list
  kCatalogTab = 8,
  kPlayerTab = 9,
  kSidePanelHeader = 10,
  kEpisodesTab = 11,      // side tab: the playing title's episodes
  kTaskListTab = 12,      // side tab: the network task list
  kTvTab = 13,
  kFeaturedTab = 14,
  kTvPanelButton = 15,    // splitter of the TV page's channel list
};

// The foot bar's transport buttons, also the transport commands' numbers.
enum TransportButton : int {
  kPlayPause = 0,
  kStop = 1,
  kMute = 2,
  kFullScreen = 3,
  kOpenFile = 4,
  kPreviousEpisode = 5,
  kSidePanel = 6,
  kNextEpisode = 7,
};

// What the main area shows.
enum MainView : int { kNoView = 0, kWebView = 1, kPlayerView = 2, kTvView = 3 };

// The window's web panes, numbered from 1.
inline constexpr int kPaneCount = 11;
enum PaneSlot : std::size_t {
  kCatalogPane = 1,     // server home, search and title pages
  kWebViewPane = 2,     // the server's web player page
  kTaskListPane = 3,    // network task list (c.htm)
  kLocalListPane = 4,   // local play list (f.htm)
  kEpisodesPane = 5,    // episodes of the playing title
  kBeaconPane = 6,      // statistics beacon, never shown
  kPauseAdPane = 7,     // pause-time page over the player
  kPlayerAdPane = 8,    // second slot of the player area
  kFeaturedPane = 9,    // featured page
  kTvPlayerPane = 10,
  kTvChannelsPane = 11,
};

}  // namespace morvel
