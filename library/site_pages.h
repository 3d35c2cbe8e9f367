#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/library_index.h"
#include "library/progress_rule.h"
#include "library/tv_playlist.h"

namespace morvel {

// The pages of the library's site, dark like the window's list pages. Every
// name from the file system is escaped where it lands.

inline constexpr int kTitlesPerPage = 30;
// The most episodes a row of places ("继续观看", "下一集") shows.
inline constexpr std::size_t kPlaceRowLength = 12;

// An episode with the person's place in it.
struct PlaceRow {
  TitleRow title;
  EpisodeRow episode;
  ProgressEntry place;
};

struct HomeView {
  std::vector<TitleRow> titles;  // this page's titles, newest first
  int page = 1;                  // from 1
  int total = 0;                 // titles in the library
  std::vector<std::string> folders;  // the library folders, shown when it is empty
  std::vector<std::string> offline;  // library folders that are absent now
  // The person's titles in progress (most recent first) and the next
  // episodes of titles whose last watched episode has one.
  std::vector<PlaceRow> continuing;
  std::vector<PlaceRow> next_up;
  // The progress's version when the page was made (-1: none is kept): the
  // page shows itself again when another screen changes it.
  std::int64_t progress_version = -1;
};

// The person's places in a title's episodes, by episode id.
struct TitlePlaces {
  std::map<int, ProgressEntry> by_episode;
  std::int64_t version = -1;
};
std::string home_page(const HomeView& view);
std::string search_page(const std::string& text, const SearchResult& result);
// The title's episodes as lookup links ("rodorad://").
// Watched episodes are marked, an episode in progress shows how far.
std::string title_page(const TitleRow& title, const std::vector<EpisodeRow>& episodes,
                       const TitlePlaces& places = {});
// The narrow episode list beside the player: play links ("dadavu://") to the
// media addresses under `base`; `current` is highlighted; a link at
// `activate` (an episode index, or -1) is followed by the page itself.
std::string episode_list_page(const TitleRow& title, const std::vector<EpisodeRow>& episodes,
                              const std::string& base, int current, int activate);
// An HTML5 video for the address (shown as "cannot play" when it is not an
// http(s) address); its end navigates to the end signal.
std::string web_player_page(const std::string& address);
// The channel list, one page of kTvChannelsPerPage channels (page 0 first; a
// page beyond the last shows the last), with links to the pages around it
// ("list.htm?p=N"); the channel links keep their place in the whole list.
inline constexpr std::size_t kTvChannelsPerPage = 500;
std::string tv_list_page(const std::vector<TvChannel>& channels, std::size_t page_number = 0);
std::string tv_channel_page(const TvChannel& channel);
std::string tv_help_page(bool has_channels, const std::string& playlist);
std::string featured_page(const std::vector<TitleRow>& recent);
// An empty page in the window's dark colour.
std::string quiet_page();
// A page in the accent of the window's skin: the dark skin's (0) orange is
// the pages' own; the blue skin (1) gets its light blue.
std::string in_skin_accent(std::string page, int skin);

// "qvod/ID/EPISODE.ext" under base: the player plays a history row on its
// own only when its address holds "qvod".
std::string media_address(const std::string& base, const EpisodeRow& episode);

}  // namespace morvel
