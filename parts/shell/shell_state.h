#pragma once
#include "contracts/window_ids.h"

namespace morvel {

// Compact mode: the window shrinks to the player view or to the TV view.
enum class CompactMode { Off, Player, Tv };

// The window's own modes and selected tabs. WindowShell alone changes them; the layout, the
// derived captions and faces (parts/shell/state_view.h) and the other parts read them.
struct ShellState {
  // Always on top as the user chose it (the title button, the full-screen
  // and open-folder commands that take it back).
  bool on_top = false;
  // What the window manager is asked for now: the choice, except while the
  // settings dialog opens, when the window steps down for the while so that
  // the dialog comes in front of it (the choice stays).
  bool kept_above = false;
  CompactMode compact = CompactMode::Off;
  bool side_panel_shown = true;   // the player page's side panel
  bool tv_panel_shown = true;     // the TV page's channel list
  // The selected main tab (kCatalogTab, kPlayerTab, kTvTab, kFeaturedTab) and
  // side tab (kEpisodesTab, kTaskListTab, kLocalListTab).
  WindowButton tab = kCatalogTab;
  WindowButton side_tab = kTaskListTab;
};

}  // namespace morvel
