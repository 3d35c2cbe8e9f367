#pragma once
#include "shell/window_model.h"

namespace morvel {

// Cells of the transport buttons' faces in the skin's strips (strip, x, y).
inline constexpr Face kPlayFace{12, 0, 0};
inline constexpr Face kPauseFace{12, 116, 0};
inline constexpr Face kStopFace{13, 0, 0};
inline constexpr Face kMutedFace{14, 50, 0};
inline constexpr Face kSoundFace{14, 0, 0};
inline constexpr Face kFullScreenFace{16, 50, 0};
inline constexpr Face kOpenFace{16, 25, 0};
inline constexpr Face kPreviousFace{18, 0, 0};
inline constexpr Face kNextFace{18, 50, 0};

inline constexpr const char* kPlayTip = "播放";    // paused or stopped: a click plays
inline constexpr const char* kPauseTip = "暂停";   // playing: a click pauses

// The play / pause button keeps its state in its tooltip; its face always
// follows, so the picture never contradicts what a click will do.
void show_play_button(WindowModel& ui);
void show_pause_button(WindowModel& ui);
bool pause_button_shown(const WindowModel& ui);

}  // namespace morvel
