#pragma once
#include "parts/shell/edge_zone.h"
#include <string>

#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_state.h"

namespace morvel {

struct PlaybackState;
struct WindowModel;

// What the view does after a pointer event on the window's surface: show the
// cursor, and maybe hand the pointer to the window manager for a move or for a
// resize from an edge (begin_move_drag / begin_resize_drag).
struct FrameAction {
  enum class Drag { None, Move, Resize };
  Cursor cursor = Cursor::Arrow;
  Drag drag = Drag::None;
  WindowEdge edge = WindowEdge::None;   // the edge of a resize
  bool operator==(const FrameAction&) const = default;
};

// Moving the frameless window by its surface and resizing it from its edges.
// Coordinates are pixels inside the window; button 1 is the left one.
class FrameMouse {
public:
  // `config_file` takes the size an edge resize leaves (S_q/h_w, h_h), except
  // in compact mode (`shell`).
  FrameMouse(WindowModel& ui, const ShellState& shell, PlaybackState& playback,
             const std::string& config_file, const ShellHooks& hooks);

  FrameAction mouse_down(int button, int x, int y);
  FrameAction mouse_move(bool left_down, int x, int y);
  FrameAction mouse_up();

  // An edge resize outside compact mode stores the size it leaves as the
  // saved size. The window manager ends the drag on its own, so the size is
  // stored at the next pointer event without a pressed button, or here when
  // the view learns of the end in another way.
  void resize_finished();
  // The window changed size: during an edge resize the size is stored at
  // once too, as the pointer may end the drag outside the window, where no
  // further pointer event reaches it.
  void window_resized();

private:
  void store_size() const;
  WindowModel& ui_;            // the window's size; the labels' hover colours
  const ShellState& shell_;   // compact mode
  PlaybackState& playback_;   // the swallowed click
  const std::string& config_file_;
  const ShellHooks& hooks_;
  bool save_pending_ = false;
};

}  // namespace morvel
