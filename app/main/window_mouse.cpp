/*
 * Implements the mouse commands as one-line forwards to objects reached through p_, keeping the
 * routing table free of knowledge about which object owns each action. Frame events go through the
 * frame object, and apply() turns its answer into a cursor and possibly a move or resize. Button,
 * seek bar, volume, video and label commands each forward their arguments unchanged.
 */
#include "app/main/window_mouse.h"

#include "shell/edge_zone.h"
#include "shell/label_colours.h"

namespace morvel {

void WindowMouse::frame_press(const MouseEvent& e) {
  // The frame decides from the press position whether it starts a move, a resize or nothing.
  apply(p_.frame.mouse_down(e.button, e.x, e.y), e);
}

void WindowMouse::frame_move(const MouseEvent& e) {
  apply(p_.frame.mouse_move(e.button == 1, e.x, e.y), e);
}

void WindowMouse::frame_release(const MouseEvent& e) { apply(p_.frame.mouse_up(), e); }

// A double click on the frame goes to the key handler's Form_DblClick instead of the frame object.
void WindowMouse::window_double_click() { p_.playback.keys.Form_DblClick(); }

void WindowMouse::apply(const FrameAction& action, const MouseEvent& e) {
  // The cursor is set on every frame event, even when no drag starts.
  p_.view.set_pointer(cursor_name(action.cursor));
  if (action.drag == FrameAction::Drag::Move) {
    MouseEvent press = e;
    // The move is started as a left-button press whatever button the frame event carried.
    press.button = 1;
    p_.view.begin_move(press);
  } else if (action.drag == FrameAction::Drag::Resize) {
    p_.view.begin_resize(action.edge, e);
  }
}

void WindowMouse::title_button_press(int button) { p_.window.npc_mouse_down(button); }
void WindowMouse::title_button_click(int index) { p_.window.npc_Click(index); }
void WindowMouse::title_button_hover(int index, int x, int y) {
  // Hover passes coordinates through unchanged, including (-1, -1) when the pointer leaves.
  p_.window.npc_mouse_move(index, x, y);
}

void WindowMouse::transport_press(int index, int button) {
  p_.playback.transport.bo_but_MouseDown(index, button);
}
void WindowMouse::transport_click(int index) { p_.playback.transport.bo_but_Click(index); }
void WindowMouse::transport_hover(int index, int x, int y) {
  // Transport hover goes to skins, while transport press and click go to playback.
  p_.skins.bo_but_mouse_move(index, x, y);
}

void WindowMouse::seek_track_press(int button, int x) {
  p_.playback.seek_bar.gunt_MouseDown(button, x);
}
void WindowMouse::seek_track_release() { p_.playback.seek_bar.gunt_MouseUp(); }
void WindowMouse::seek_thumb_drag(bool left_held, int x) {
  p_.playback.seek_bar.gunt1_MouseMove(left_held, x);
}
void WindowMouse::seek_thumb_release() { p_.playback.seek_bar.gunt1_MouseUp(); }
void WindowMouse::seek_played_press(int button, int x) {
  p_.playback.seek_bar.gunt2_MouseDown(button, x);
}
void WindowMouse::seek_played_release() { p_.playback.seek_bar.gunt2_MouseUp(); }
void WindowMouse::seek_downloaded_press(int button, int x) {
  p_.playback.seek_bar.huan_MouseDown(button, x);
}
void WindowMouse::seek_downloaded_release() { p_.playback.seek_bar.huan_MouseUp(); }

void WindowMouse::volume_track_press(int button, int x) {
  p_.playback.volume.yin_MouseDown(button, x);
}
void WindowMouse::volume_level_press(int button, int x) {
  p_.playback.volume.bo_y_MouseDown(button, x);
}
void WindowMouse::volume_knob_drag(bool left_held, int x) {
  p_.playback.volume.bo_v_MouseMove(left_held, x);
}

void WindowMouse::video_press(int button) { p_.playback.menu.Lqvod_MouseDown(button); }
void WindowMouse::video_double_click() { p_.playback.keys.Lqvod_DblClick(); }
// The routing code reads this before deciding between leave_full_screen and video_double_click.
bool WindowMouse::video_full_screen() const { return p_.view.video_full_screen(); }
void WindowMouse::leave_full_screen() { p_.player.set_full_screen(false); }
void WindowMouse::advert_press(int button) { p_.playback.menu.adp_MouseDown(button); }
void WindowMouse::advert_bar_press(int button) { p_.playback.menu.bo_ad_MouseDown(button); }

void WindowMouse::retry_catalog() { p_.panes.jia_Click(); }
void WindowMouse::close_web_view() { p_.panes.ggx_Click(); }
void WindowMouse::close_tv_view() { p_.panes.gtv_Click(); }

// The compact-close and clear-list labels colour themselves through hover_label, while the notice
// label hands its hover to the services.
void WindowMouse::hover_compact_close() { hover_label(p_.ui.jbi); }
void WindowMouse::leave_compact_mode() { p_.window.jbi_Click(); }
void WindowMouse::hover_clear_list() { hover_label(p_.ui.qk); }
void WindowMouse::clear_list() { p_.lists.qk_Click(); }
void WindowMouse::hover_notice() { p_.services.La_MouseMove(); }
void WindowMouse::open_notice() { p_.services.La_Click(); }
// Resets every label's hover colour, and is called for moves that reach no label with its own
// hover handling.
void WindowMouse::leave_labels() { reset_label_colours(p_.ui, p_.hooks); }

}  // namespace morvel
