#pragma once
#include "ports/player.h"

namespace morvel {

// The panes' browsers are made after the window is on screen: starting WebKit
// holds the main loop for about half a second (the first browser starts the
// web process, each further one takes tens of milliseconds). While an item
// opens they wait for its first picture as well, so a film named at start
// shows as soon as the engine has it, and then come one at a time with a pause
// between them, so the pictures keep coming.
inline constexpr unsigned kBrowsersUnmappedMs = 1000;  // a window not mapped by then gets them anyway
inline constexpr unsigned kBrowsersPictureWaitMs = 1500;  // the longest wait for a first picture
inline constexpr unsigned kBrowserStepMs = 40;  // between two browsers

// True while the player opens or plays an item that has not drawn a picture
// yet (a sound file never draws one: the wait has its limit).
bool browsers_wait_for_picture(PlayerState player_state, long frames_drawn);

}  // namespace morvel
