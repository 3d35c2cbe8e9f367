#pragma once
#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

// The state that decides what the player area, the catalog page and the
// status line show.
struct ScreenState {
  const PlaybackState& playback;
  const PaneState& panes;
  const ShellState& shell;
  const StatusText& status;
};

// Derives, inside the view's sync, the status line's text and which of the
// main area's boxes show: web view or player block, cover or video, the
// cover's advertising box and next-episode notice, the TV view's close mark,
// and the catalog's page, loading or error picture. No part writes these
// controls; they change the state instead.
void show_screen(WindowModel& ui, const ScreenState& state);

}  // namespace morvel
