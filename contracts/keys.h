#pragma once

namespace morvel {

// The keys the window acts on; the view maps the toolkit's keys to these.
enum class Key {
  Space,   // plays or pauses
  Left,    // seeks back
  Right,   // seeks on
  Up,      // louder
  Down,    // softer
  // The keyboard's media keys: they act as the desktop's remote controls do
  // (parts/app/media_remote.h), whatever has the focus.
  MediaPlay,   // play / pause, as most keyboards send it
  MediaPause,
  MediaStop,
  MediaNext,
  MediaPrevious,
};

}  // namespace morvel
