#pragma once
#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"
#include "contracts/playback_state.h"

namespace morvel {

// The image strips of a skin by holder number (the same in both skins). A
// face names a strip and the top-left corner of its cell; the cell has the
// control's size, except that the foot-bar background and the side header
// are stretched over their whole control. The logo is no strip: the view
// shows the current skin's logo as Imi's picture.
inline constexpr int kStripFrame = 0;         // 80 x 108, nine-part frame
inline constexpr int kStripTitle = 1;         // title buttons, normal
inline constexpr int kStripTitleHover = 2;
inline constexpr int kStripFootBack = 3;      // 1 x 43, stretched over bo_foot
inline constexpr int kStripKnob = 4;          // volume knob
inline constexpr int kStripRestore = 5;       // restore glyph: normal x 0, hover x 24
inline constexpr int kStripOnTop = 6;         // off x 0/24, on x 48/72
inline constexpr int kStripTabSelected = 7;
inline constexpr int kStripTab = 8;
inline constexpr int kStripSideTabs = 9;      // row y 0 selected, y 21 normal
inline constexpr int kStripSideHeader = 10;   // 2 x 28, stretched over the side panel header
inline constexpr int kStripSplitter = 11;     // x 0 panel open, x 3 panel closed
inline constexpr int kStripPlay = 12;
inline constexpr int kStripStop = 13;
inline constexpr int kStripMute = 14;
inline constexpr int kStripVolumeTrack = 15;
inline constexpr int kStripTools = 16;
inline constexpr int kStripToolsHover = 17;
inline constexpr int kStripEpisodes = 18;

// The side-tab row of the normal and of the selected face.
inline constexpr int kSideTabNormalRow = 21;
inline constexpr int kSideTabSelectedRow = 0;

// Cell of a main tab (8, 9, 13, 14) in the tab strips; -1 for other buttons.
int tab_cell(int index);
// Column of a side tab (11, 12, 7) in the side-tab strip; -1 for others.
int side_tab_column(int index);

// The face of title button 0..5 in its current state, normal or hovered.
Face title_face(const WindowModel& ui, const ShellState& shell, int index, bool hover);
// The face of foot-bar button 0..7 in its current state, normal or hovered.
Face foot_face(const PlaybackState& playback, int index, bool hover);

// Every skinned button in its normal face: title buttons, side header,
// foot-bar buttons, volume track and knob (the tabs' faces follow the
// selection: parts/shell/tabs.h).
void paint_buttons(WindowModel& ui, const ShellState& shell, const PlaybackState& playback);

}  // namespace morvel
