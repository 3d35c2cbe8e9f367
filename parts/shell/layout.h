#pragma once
#include <string>

#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"

namespace morvel {

// The smallest window in normal and in compact mode, and the compact
// window's own size. A maximised window keeps the work area's size whatever
// it is.
inline constexpr int kMinWidth = 900;
inline constexpr int kMinHeight = 466;
inline constexpr int kCompactMinWidth = 273;
inline constexpr int kCompactMinHeight = 200;
inline constexpr int kCompactWidth = 393;
inline constexpr int kCompactHeight = 320;

// A web pane reaches 2 px beyond every edge of its container, so the
// browser's own border is clipped away.
Rect overhang(const Control& container);
// A list pane (the side panel's lists, the TV channels) starts this far in
// from its container's left edge: the list pages start their rows at the
// page's edge, which put the names against the panel's edge. It overhangs
// the other three edges.
inline constexpr int kListMargin = 4;
Rect list_overhang(const Control& container);

// The whole layout after a size change: nothing while minimised, the compact
// layout in compact mode, else the minimum size, frame, title area, pages and
// player block. `volume` (0..100) places the volume knob.
void form_resize(WindowModel& ui, const ShellState& shell, int volume);

// The layout steps, also run one by one after a skin change.
void paint_frame(WindowModel& ui);        // places the foot bar (the view paints the frame)
void layout_top(WindowModel& ui);         // title buttons, tabs, pages, catalog and featured page
void layout_main_page(WindowModel& ui, const ShellState& shell);  // player page: view, side panel, splitter
void layout_tv_page(WindowModel& ui, const ShellState& shell);    // TV page: player, channel list, splitter
void layout_player_block(WindowModel& ui, const ShellState& shell, int volume);  // player block and foot bar
void layout_compact(WindowModel& ui, const ShellState& shell, int volume);
// The compact player's title (beside its close glyph) from the now-playing
// text: laid out with the compact window, and again whenever the item changes.
void fit_compact_title(WindowModel& ui);
// The title band says `title` (its label sized to it).
void show_title(WindowModel& ui, std::string title);

}  // namespace morvel
