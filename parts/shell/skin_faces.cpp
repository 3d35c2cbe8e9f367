/*
 * Maps button indices and state to faces, each a strip number plus a cell corner, and writes the
 * normal faces of the skinned buttons into the window model. Hover and state move the cell along
 * the strip.
 */
#include "parts/shell/skin_faces.h"

namespace morvel {

int tab_cell(int index) {
  switch (index) {
    case kPlayerTab: return 0;
    case kCatalogTab: return 100;
    case kTvTab: return 200;
    case kFeaturedTab: return 300;
    default: return -1;
  }
}

int side_tab_column(int index) {
  switch (index) {
    case kEpisodesTab: return 0;
    case kTaskListTab: return 60;
    case kLocalListTab: return 120;
    default: return -1;
  }
}

Face title_face(const WindowModel& ui, const ShellState& shell, int index, bool hover) {
  const int strip = hover ? kStripTitleHover : kStripTitle;
  switch (index) {
    case kMinimiseButton: return {strip, 72, 0};
    // While maximised, the button shows the restore glyph from its own strip; otherwise it shows
    // the maximise cell of the title strip.
    case kMaximiseButton: return ui.maximized ? Face{kStripRestore, hover ? 24 : 0, 0} : Face{strip, 96, 0};
    case kCloseButton: return {strip, 120, 0};
    case kCompactButton: return {strip, 0, 0};
    // The on and hover offsets add up: on and hovered gives 48 + 24 = 72.
    case kOnTopButton: return {kStripOnTop, (shell.on_top ? 48 : 0) + (hover ? 24 : 0), 0};
    case kMenuButton: return {strip, 48, 0};
    // Other indices below 16 keep the face already stored on the button, and any other index gets
    // an empty face.
    default: return index >= 0 && index < 16 ? ui.buttons[index].face : Face{};
  }
}

Face foot_face(const PlaybackState& playback, int index, bool hover) {
  const int tools = hover ? kStripToolsHover : kStripTools;
  switch (index) {
    // Playing adds 116 and hover adds 58, so a hovered playing button uses x 174.
    case kPlayPause: return {kStripPlay, (playback.playing ? 116 : 0) + (hover ? 58 : 0), 0};
    case kStop: return {kStripStop, hover ? 25 : 0, 0};
    case kMute: return {kStripMute, (playback.muted ? 50 : 0) + (hover ? 25 : 0), 0};
    case kFullScreen: return {tools, 50, 0};
    case kOpenFile: return {tools, 25, 0};
    case kPreviousEpisode: return {kStripEpisodes, hover ? 25 : 0, 0};
    case kSidePanel: return {tools, 75, 0};
    // Both episode buttons share one strip: previous at x 0/25, next at x 50/75.
    case kNextEpisode: return {kStripEpisodes, hover ? 75 : 50, 0};
    default: return {};
  }
}

void paint_buttons(WindowModel& ui, const ShellState& shell, const PlaybackState& playback) {
  // Indices 0..5 are the title buttons; any index that title_face does not name keeps its stored
  // face.
  for (int i = 0; i <= 5; ++i) ui.buttons[i].face = title_face(ui, shell, i, false);
  ui.buttons[kSidePanelHeader].face = {kStripSideHeader, 0, 0, true};
  // The play and mute buttons show their state under the new skin too
  // (they used to start from their first cell, "sound" while muted).
  for (int i = 0; i <= 7; ++i) ui.transport_buttons[i].face = foot_face(playback, i, false);
  ui.volume_track.face = {kStripVolumeTrack, 0, 0};
  ui.volume_knob.face = {kStripKnob, 0, 0};
}

}  // namespace morvel
