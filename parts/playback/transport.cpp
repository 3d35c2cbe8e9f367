/*
 * Carries out the transport buttons and the main-area view switch on the shared PlaybackState, the
 * player and the monitor timer. transport_button_down arms the click guard; transport_command asks
 * the guard whether to swallow the click before dispatching. Play/pause and stop keep pb.playing,
 * pb.shows and the cover advertising state in step with the player. Stop also stores the item's
 * position and tells the progress reports. Opening a file and stepping through a local run both go
 * through play_file, which makes the path a new local item.
 */
#include "parts/playback/transport.h"

#include "common/paths.h"
#include "common/text.h"
#include "parts/lists/list_files.h"
#include "parts/playback/item_position.h"
#include "parts/playback/new_item.h"
#include "parts/playback/play_run.h"
#include "parts/playback/progress_reports.h"
#include "ports/dialogs.h"
#include "ports/player.h"
#include "ports/timer.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/foot_bar.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

Transport::Transport(const Deps& deps) : deps_(deps) {}

// The index is unused; only the mouse button matters to the guard.
void Transport::transport_button_down(int /*index*/, int button) {
  deps_.playback.click_guard.pressed(button);
}

void Transport::transport_command(TransportButton button) {
  // The tooltip is hidden even when the click is then swallowed.
  deps_.foot_bar.hide_tip();
  PlaybackState& pb = deps_.playback;
  if (pb.click_guard.swallow()) return;
  switch (button) {
    case kPlayPause: play_pause(); break;
    case kStop: stop(); break;
    case kMute: mute(); break;
    case kFullScreen: full_screen(); break;
    case kOpenFile: open_file(); break;
    case kPreviousEpisode:
    case kNextEpisode: jump_episode(button); break;
    case kSidePanel: sidebar(); break;
  }
}

void Transport::show_view(MainView n) {
  PlaybackState& pb = deps_.playback;
  // The stop runs directly, not as a click: a pending swallowed click must not
  // keep the leaving item's position from being saved.
  if (pb.view_mode == kPlayerView) {
    deps_.foot_bar.hide_tip();
    // Switching to the player view counts as leaving for another item, so the status line does not
    // say stopped.
    stop(n == kPlayerView);
  }
  // The web and TV views are closed only when a different view replaces them; showing the same
  // view again keeps them open.
  if (n != kWebView && pb.view_mode == kWebView) deps_.pane_commands.close_web_view();
  if (n != kTvView && pb.view_mode == kTvView) deps_.pane_commands.close_tv_view();
  pb.view_mode = n;
}

void Transport::play_pause() {
  if (deps_.playback.view_mode != kPlayerView) return;
  deps_.monitor_timer.set_enabled(true);
  PlaybackState& pb = deps_.playback;
  if (pb.playing) {
    // The pause advertising box is used only when its slot is enabled; either way the cover
    // replaces the video.
    if (deps_.panes.pause_ad_slot == AdSlot::Enabled) pb.cover_ad = CoverAd::Paused;
    pb.shows = PlayerShows::Cover;
    deps_.player.pause();
    deps_.progress.paused();
    deps_.status.say("已暂停");
    pb.playing = false;
    return;
  }
  // resume_done is cleared, so the resume counts as not yet done for this play.
  pb.resume_done = false;
  // Played again from its end, the item starts over, not at the saved end.
  if (deps_.player.state() == PlayerState::Ended) pb.resume_pos = 0;
  // now_playing is told only when an item is loaded, that is, when the URL is non-empty.
  if (!deps_.player.url().empty()) pb.now_playing.play_again();
  deps_.player.play();
  pb.playing = true;
  if (deps_.shell_state.tab != kPlayerTab) deps_.window.select_tab(kPlayerTab);
  pb.shows = PlayerShows::Video;
}

void Transport::stop(bool leaving_for_another) {
  if (deps_.playback.view_mode != kPlayerView) return;
  PlaybackState& pb = deps_.playback;
  pb.cover_ad = CoverAd::Stopped;
  pb.shows = PlayerShows::Cover;

  // A finished item starts over next time; one whose resume fell short keeps
  // its saved position until playback has passed it.
  const bool finished = deps_.player.state() == PlayerState::Ended ||
                        at_media_end(pb.cur_pos, deps_.player.duration());
  // Finished means the player reported Ended, or at_media_end judges cur_pos to be at the end of
  // the duration.
  if (finished) {
    store_item_position(pb, deps_.lists, 0);
  } else if (pb.cur_pos >= pb.unreached_pos) {
    store_item_position(pb, deps_.lists, pb.cur_pos);
  }
  // The report carries a position only when one was actually stored.
  deps_.progress.stopped(finished || pb.cur_pos < pb.unreached_pos ? std::nullopt
                                                                   : std::optional<int>(pb.cur_pos),
                         finished);
  deps_.monitor_timer.set_enabled(false);
  // These are reset only after the store and the report, which both read them.
  pb.cur_pos = 0;
  pb.resume_pos = 0;
  pb.unreached_pos = 0;

  // The item stays loaded: a play shows its name again.
  pb.now_playing.stop();
  deps_.foot_bar.reset_play_strip();
  deps_.player.stop();
  pb.playing = false;
  if (!leaving_for_another) deps_.status.say("已停止");
}

void Transport::mute() {
  if (deps_.playback.view_mode != kPlayerView) return;
  PlaybackState& pb = deps_.playback;
  pb.muted = !pb.muted;
  deps_.player.set_mute(pb.muted);
}

void Transport::full_screen() {
  // Works only while playing. A window kept on top is taken off the top first.
  if (deps_.player.state() != PlayerState::Playing) return;
  if (deps_.shell_state.on_top) deps_.window.set_on_top(false);
  deps_.window.select_tab(kPlayerTab);
  deps_.player.set_full_screen(true);
}

void Transport::open_file() {
  const std::string path = deps_.dialogs.pick_open_file(kOpenFileTitle, kOpenFileFilter);
  // Nothing happens when the dialog gives no path.
  if (path.empty()) return;
  play_file(path);
}

void Transport::play_file(const std::string& path) {
  // If the player view is already shown, this stops the current item and stores its position,
  // without a stopped message, before the new URL is set.
  show_view(kPlayerView);
  deps_.player.set_url(path);
  deps_.player.play();
  deps_.monitor_timer.set_enabled(true);
  const std::string name = file_part(path);
  deps_.playback.now_playing.start(name);
  deps_.lists.local_add(name, path, 0);
  deps_.pane_commands.clear_episode_list();   // a file belongs to no title

  start_new_item(deps_.playback, ItemList::Local, path);
  // The player tab is selected last, so it ends up in front.
  deps_.window.select_tab(kLocalListTab);
  deps_.window.select_tab(kPlayerTab);
}

void Transport::jump_episode(TransportButton index) {
  // Within a run of local items the buttons move through the run; otherwise
  // through the series' episodes.
  if (const std::string path = step_run(deps_.playback, index == kPreviousEpisode ? -1 : 1); !path.empty()) {
    play_file(path);
  } else {
    deps_.episodes.step_episode(index == kPreviousEpisode ? Direction::Previous : Direction::Next);
  }
}

void Transport::sidebar() {
  // Only the player and TV tabs have a panel button; on any other tab the command does nothing.
  if (deps_.shell_state.tab == kPlayerTab) deps_.window.press_window_button(kSidePanelButton);
  else if (deps_.shell_state.tab == kTvTab) deps_.window.press_window_button(kTvPanelButton);
}

}  // namespace morvel
