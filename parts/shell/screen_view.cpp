/*
 * Writes the status caption and the visibility of the main area's boxes straight from the
 * playback, pane and shell state, so a second call with the same state changes nothing.
 */
#include "parts/shell/screen_view.h"

#include <string>

namespace morvel {

using namespace std::string_literals;  // see PlaybackState

void show_screen(WindowModel& ui, const ScreenState& state) {
  const PlaybackState& pb = state.playback;
  const PaneState& panes = state.panes;
  ui.status_label.caption = state.status.shown();

  // Exactly one of the web view and the player block shows.
  ui.web_view_box.visible = pb.view_mode == kWebView;
  ui.player_block.visible = pb.view_mode != kWebView;
  const bool video = pb.shows == PlayerShows::Video;
  ui.video_box.visible = video;
  ui.pause_box.visible = !video;
  // An advertising box shows only when the cover is in its state and its slot is enabled.
  ui.pause_ad_box.visible = pb.cover_ad == CoverAd::Paused && panes.pause_ad_slot == AdSlot::Enabled;
  ui.player_ad_box.visible = pb.cover_ad == CoverAd::Stopped && panes.player_ad_slot == AdSlot::Enabled;
  ui.next_notice.visible = pb.next_notice;
  // In compact mode the TV view is closed with the compact close mark.
  ui.tv_close.visible = pb.view_mode == kTvView && state.shell.compact != CompactMode::Tv;

  ui.catalog_box.visible = panes.catalog == CatalogShows::Page;
  ui.catalog_loading.visible = panes.catalog != CatalogShows::Page;
  // The picture is empty while loading and is the error picture only on Error.
  ui.loading_picture.picture = panes.catalog == CatalogShows::Error ? "load_error"s : ""s;
}

}  // namespace morvel
