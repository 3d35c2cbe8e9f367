#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "contracts/click_guard.h"
#include "contracts/now_playing.h"
#include "ports/player.h"
#include "contracts/window_ids.h"

namespace morvel {

enum class NextLookup { NotAsked, None, Failed, Found };

// The list the playing item belongs to.
enum class ItemList { None, NetTasks, Local };

// What the player block shows: the cover (the pause box with its picture and
// advertising boxes) or the video.
enum class PlayerShows { Cover, Video };

// Which advertising box the cover offers when its slot is enabled: the one
// for a stopped player or the one for a paused player.
enum class CoverAd { Stopped, Paused };

// The playback variables of the main window: what plays, where it is stored,
// where to resume, and the next-episode state.
// The texts below are assigned as std::string ("0"s), not from bare literals:
// GCC 12 at -O3 takes the inlined copy from a literal for an overlapping one
// (-Wrestrict, a false positive) and fails a Release build.
struct PlaybackState {
  // What the main area shows: 0 nothing chosen, 1 the web view, 2 the player,
  // 3 the TV view.
  MainView view_mode = kNoView;
  // The player was told to play (not paused, stopped or at the end): a click
  // on the play button pauses.
  bool playing = false;
  bool muted = false;      // the sound is off (the mute button and menu item)
  // The player block: cover or video, the cover's advertising box, and the
  // notice that the next episode is being prepared (over the cover).
  PlayerShows shows = PlayerShows::Cover;
  CoverAd cover_ad = CoverAd::Stopped;
  bool next_notice = false;
  // The last press on a button was not the left one: the next click is
  // swallowed.
  ClickGuard click_guard;
  ItemList item_src = ItemList::None;   // the list the item belongs to
  // The item's key in that list; "0" when no position is stored for it.
  std::string item_key = "0";
  int cur_pos = 0;        // position seen at the last monitor tick
  // The seek thumb is held by the pointer: the monitor's ticks leave it
  // where the user drags it (owned by SeekBarInput).
  bool thumb_held = false;
  int resume_pos = 0;     // where to resume; follows the position while playing
  bool resume_done = false;   // the resume seek was made (or given up)
  // The stored position a resume could not reach (not enough downloaded): until
  // playback passes it, a stop keeps it rather than storing a smaller one.
  int unreached_pos = 0;
  PlayerState play_state = PlayerState::Idle;   // player state at the last tick
  // The end of playback under way is of an item whose data ended before its
  // length (seconds where it ended; -1 for an item that ended at its end).
  int ended_early_at = -1;
  int speed_now = 0;      // transfer speed at the last tick

  // "0" for no series episode, else id-source-episode-title (title escaped).
  std::string ep_key = "0";
  // The episode's media address as it started (plain): a library's names the
  // episode itself, so the one after it is found whatever moved meanwhile.
  std::string ep_address;
  // The lookup of the episode after this one: not asked yet (or to be asked
  // again), the server knows none, failed (a retry is pending), or found:
  // next_link then plays it.
  NextLookup next_lookup = NextLookup::NotAsked;
  std::string next_link;
  // The next episode's media address, to fetch ahead: unknown until a lookup
  // found it (next_url) or learned that there is none.
  NextLookup next_media = NextLookup::NotAsked;
  std::string next_url;
  bool next_busy = false;    // while prebuffering or while a retry is pending
  int retry_ticks = 0;

  // The items that joined the local list together (several files opened or
  // dropped at once), in the order given: they play one after another while
  // one of them plays (parts/playback/play_run.h). `run_at` is the one playing.
  std::vector<std::string> run;
  std::size_t run_at = 0;
  NowPlaying now_playing;   // the playing item's name

  // A new item plays: nothing is known of an episode after it.
  void forget_next_episode() {
    next_lookup = next_media = NextLookup::NotAsked;
    next_link.clear();
    next_url.clear();
  }
};

}  // namespace morvel
