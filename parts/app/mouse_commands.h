#pragma once

#include "parts/shell/mouse_event.h"
#include "contracts/window_ids.h"

namespace morvel {

// What the mouse can ask of the main window's parts. The input routes call
// these; the window forwards each to the part that owns it.
class MouseCommands {
public:
  virtual ~MouseCommands() = default;

  // The window surface: moving, resizing and the pointer's shape at the frame.
  virtual void frame_press(const MouseEvent& event) = 0;
  virtual void frame_move(const MouseEvent& event) = 0;
  virtual void frame_release(const MouseEvent& event) = 0;
  virtual void window_double_click() = 0;

  // The title buttons and tabs; a hover at (-1, -1) is the pointer leaving.
  virtual void title_button_press(int button) = 0;
  virtual void title_button_click(WindowButton button) = 0;
  virtual void title_button_hover(int index, int x, int y) = 0;

  // The foot bar's transport buttons; a hover at (-1, -1) is the pointer leaving.
  virtual void transport_press(int index, int button) = 0;
  virtual void transport_click(TransportButton button) = 0;
  virtual void transport_hover(int index, int x, int y) = 0;

  // The seek bar: its track, thumb, played part and downloaded part.
  virtual void seek_track_press(int button, int x) = 0;
  virtual void seek_track_release() = 0;
  virtual void seek_thumb_press(int button, double root_x) = 0;
  virtual void seek_thumb_drag(bool left_held, double root_x) = 0;
  virtual void seek_thumb_release() = 0;
  virtual void seek_played_press(int button, int x) = 0;
  virtual void seek_played_release() = 0;
  virtual void seek_downloaded_press(int button, int x) = 0;
  virtual void seek_downloaded_release() = 0;

  // The volume slider: its track, its filled part and its knob.
  virtual void volume_track_press(int button, int x) = 0;
  virtual void volume_level_press(int button, int x) = 0;
  virtual void volume_knob_drag(bool left_held, int x) = 0;
  // The wheel over the volume slider or the video: notches, up positive.
  virtual void volume_wheel(int notches) = 0;

  // The video and the picture shown over it while paused or between items.
  virtual void video_press(int button) = 0;
  virtual void video_double_click() = 0;
  virtual bool video_full_screen() const = 0;
  virtual void leave_full_screen() = 0;
  virtual void advert_press(int button) = 0;
  virtual void advert_bar_press(int button) = 0;

  // The panes' buttons.
  virtual void retry_catalog() = 0;
  virtual void close_web_view() = 0;
  virtual void close_tv_view() = 0;

  // The link-like labels: leaving compact mode, the local list's clear
  // button and the foot bar's notice.
  virtual void hover_compact_close() = 0;
  virtual void leave_compact_mode() = 0;
  virtual void hover_clear_list() = 0;
  virtual void clear_list() = 0;
  virtual void hover_notice() = 0;
  virtual void open_notice() = 0;
  // The pointer moved off the labels: their colours return to normal.
  virtual void leave_labels() = 0;
};

}  // namespace morvel
