/*
 * Carries each mouse command from the view's input routing to the part of the window's logic that
 * owns it, mostly as one plain forwarding call. Frame presses, moves and releases go through
 * FrameMouse, and apply turns its FrameAction into a pointer shape and, when a drag starts, a move
 * or resize handed to the view. None of these methods syncs the view: WindowController::on_mouse
 * calls sync after InputRoutes dispatches each event here.
 */
#include "program/window_mouse.h"

#include "parts/shell/edge_zone.h"
#include "parts/shell/label_colours.h"

namespace morvel {

void WindowMouse::frame_press(const MouseEvent& e) {
  apply(p_.frame.mouse_down(e.button, e.x, e.y), e);
}

void WindowMouse::frame_move(const MouseEvent& e) {
  // Only button 1 counts as held during a move, so a move with any other button reaches FrameMouse
  // as no button held.
  apply(p_.frame.mouse_move(e.button == 1, e.x, e.y), e);
}

void WindowMouse::frame_release(const MouseEvent& e) { apply(p_.frame.mouse_up(), e); }

void WindowMouse::window_double_click() { p_.playback.keys.window_double_click(); }

// The pointer shape is set on every frame event, even when no drag begins; a Drag value other than
// Move or Resize changes only the pointer.
void WindowMouse::apply(const FrameAction& action, const MouseEvent& e) {
  p_.view.set_pointer(cursor_name(action.cursor));
  if (action.drag == FrameAction::Drag::Move) {
    // The move starts from a copy of the event with its button forced to 1, so the view's
    // begin_move sees a left-button drag whatever button raised it.
    MouseEvent press = e;
    press.button = 1;
    p_.view.begin_move(press);
  } else if (action.drag == FrameAction::Drag::Resize) {
    // A resize keeps the event as it came and takes the edge FrameMouse picked.
    p_.view.begin_resize(action.edge, e);
  }
}

void WindowMouse::title_button_press(int button) { p_.window.window_button_down(button); }
void WindowMouse::title_button_click(WindowButton button) { p_.window.press_window_button(button); }
void WindowMouse::title_button_hover(int index, int x, int y) {
  p_.window.window_button_hover(index, x, y);
}

void WindowMouse::transport_press(int index, int button) {
  p_.playback.transport.transport_button_down(index, button);
}
void WindowMouse::transport_click(TransportButton button) {
  // Skins hears of the click before the transport acts on it.
  p_.skins.transport_button_clicked(button);
  p_.playback.transport.transport_command(button);
}
void WindowMouse::transport_hover(int index, int x, int y) {
  p_.skins.transport_button_hover(index, x, y);
}

void WindowMouse::seek_track_press(int button, int x) {
  p_.playback.seek_bar.track_press(button, x);
}
void WindowMouse::seek_track_release() { p_.playback.seek_bar.track_release(); }
void WindowMouse::seek_thumb_press(int button, double root_x) {
  p_.playback.seek_bar.thumb_press(button, root_x);
}
void WindowMouse::seek_thumb_drag(bool left_held, double root_x) {
  p_.playback.seek_bar.thumb_drag(left_held, root_x);
}
void WindowMouse::seek_thumb_release() { p_.playback.seek_bar.thumb_release(); }
void WindowMouse::seek_played_press(int button, int x) {
  p_.playback.seek_bar.played_press(button, x);
}
void WindowMouse::seek_played_release() { p_.playback.seek_bar.played_release(); }
void WindowMouse::seek_downloaded_press(int button, int x) {
  p_.playback.seek_bar.downloaded_press(button, x);
}
void WindowMouse::seek_downloaded_release() { p_.playback.seek_bar.downloaded_release(); }

void WindowMouse::volume_track_press(int button, int x) {
  p_.playback.volume.volume_track_press(button, x);
}
void WindowMouse::volume_level_press(int button, int x) {
  p_.playback.volume.volume_level_press(button, x);
}
void WindowMouse::volume_knob_drag(bool left_held, int x) {
  p_.playback.volume.volume_knob_drag(left_held, x);
}
void WindowMouse::volume_wheel(int notches) { p_.playback.volume.wheel(notches); }

void WindowMouse::video_press(int button) { p_.playback.menu.video_cover_press(button); }
void WindowMouse::video_double_click() { p_.playback.keys.video_double_click(); }
// Full screen is read from the view, not from the player.
bool WindowMouse::video_full_screen() const { return p_.view.video_full_screen(); }
// The view's own full-screen state is not changed here; WindowController sets it only where it
// handles the player's on_full_screen event.
void WindowMouse::leave_full_screen() { p_.player.set_full_screen(false); }
void WindowMouse::advert_press(int button) { p_.playback.menu.pause_picture_press(button); }
void WindowMouse::advert_bar_press(int button) { p_.playback.menu.pause_box_press(button); }

void WindowMouse::retry_catalog() { p_.panes.retry_catalog(); }
void WindowMouse::close_web_view() { p_.panes.close_web_view(); }
void WindowMouse::close_tv_view() { p_.panes.close_tv_view(); }

// The compact close and clear-list labels are recoloured through hover_label with their
// WindowModel fields; leave_labels puts them back through reset_label_colours, which also gets the
// hooks.
void WindowMouse::hover_compact_close() { hover_label(p_.ui.compact_close); }
void WindowMouse::leave_compact_mode() { p_.window.leave_compact(); }
void WindowMouse::hover_clear_list() { hover_label(p_.ui.side_footer_label); }
void WindowMouse::clear_list() { p_.lists.side_footer_click(); }
void WindowMouse::hover_notice() { p_.services.hover_notice(); }
void WindowMouse::open_notice() { p_.services.click_notice(); }
void WindowMouse::leave_labels() { reset_label_colours(p_.ui, p_.hooks); }

}  // namespace morvel
