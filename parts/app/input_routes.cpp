/*
 * Builds the main window's table of mouse routes. The constructor fills a map from (control name,
 * event type) to a handler that calls one MouseCommands method, and records each name in routed_.
 * dispatch looks the pair up: a routed control takes every event, even one it has no handler for,
 * while any other control only clears the labels' hover colours on a move. Handlers hold
 * references to commands_ and to controls in ui_, so both must outlive this object.
 */
#include "parts/app/input_routes.h"

#include <algorithm>

namespace morvel {

namespace {

// Title buttons are named button0 to button15, each the WindowButton of that number.
constexpr int kTitleButtonCount = 16;
// Transport buttons are named transport0 to transport7.
constexpr int kTransportButtonCount = 8;

// Coordinates are the control's own, and edges count: a release at x equal to the width is still
// inside.
bool inside(const MouseEvent& e, const Control& c) {
  return e.x >= 0 && e.y >= 0 && e.x <= c.rect.width && e.y <= c.rect.height;
}

}  // namespace

InputRoutes::InputRoutes(MouseCommands& commands, const WindowModel& ui)
    : commands_(commands), ui_(ui) {
  add_window_surface();
  add_title_buttons();
  add_transport_buttons();
  add_seek_bar();
  add_volume();
  add_video();
  add_buttons_and_labels();
}

const std::vector<std::string>& InputRoutes::passive_controls() {
  // A function-local static, built on first call and shared by every InputRoutes.
  static const std::vector<std::string> names = {
      // Pages and panels holding other controls.
      "catalog_page", "catalog_box", "catalog_loading", "player_page", "main_view", "web_view_box", "player_block", "player_ad_box", "pause_ad_box", "status_strip", "side_panel",
      "episodes_box", "task_list_box", "local_list_box", "side_footer", "tv_page", "tv_player_box", "tv_channels_box", "featured_page", "foot_bar",
      // Texts and pictures: the status strip, the next-item notice, the title
      // band, the tooltip box.
      "next_notice", "status_label", "now_playing_label", "time_label", "logo", "title_label", "compact_title", "tip_box", "tip_label",
  };
  return names;
}

bool InputRoutes::passive(const std::string& control) {
  const auto& names = passive_controls();
  return std::find(names.begin(), names.end(), control) != names.end();
}

bool InputRoutes::dispatch(const std::string& control, const MouseEvent& event) const {
  // A routed control returns true even for a type it has no handler for, such as a Wheel on a
  // title button: nothing runs.
  if (routed(control)) {
    if (auto it = routes_.find({control, event.type}); it != routes_.end()) it->second(event);
    return true;
  }
  // Any unrouted control clears the hover colours on a move; the return value only says whether
  // the name is listed as passive.
  if (event.type == MouseEvent::Move) commands_.leave_labels();
  return passive(control);
}

void InputRoutes::on(const std::string& control, MouseEvent::Type type, Handler handler) {
  // A second call for the same control and type replaces the first handler: the map keeps one per
  // pair.
  routes_[{control, type}] = std::move(handler);
  routed_.insert(control);
}

// A click: the button comes up inside the control (it went down there, so
// the view sends the release to it wherever the pointer is).
void InputRoutes::on_click(const std::string& control, const Control& face,
                           std::function<void()> click) {
  // face is captured by reference, so the click test reads the control's size at release time.
  on(control, MouseEvent::Release, [&face, click = std::move(click)](const MouseEvent& e) {
    if (inside(e, face)) click();
  });
}

void InputRoutes::add_window_surface() {
  MouseCommands& c = commands_;
  // The empty name is the window surface itself; its move handler also clears the labels' hover
  // colours.
  on("", MouseEvent::Press, [&c](const MouseEvent& e) { c.frame_press(e); });
  on("", MouseEvent::DoublePress, [&c](const MouseEvent&) { c.window_double_click(); });
  on("", MouseEvent::Move, [&c](const MouseEvent& e) {
    c.leave_labels();
    c.frame_move(e);
  });
  on("", MouseEvent::Release, [&c](const MouseEvent& e) { c.frame_release(e); });
}

void InputRoutes::add_title_buttons() {
  MouseCommands& c = commands_;
  for (int i = 0; i < kTitleButtonCount; ++i) {
    const std::string name = "button" + std::to_string(i);
    on(name, MouseEvent::Press, [&c](const MouseEvent& e) { c.title_button_press(e.button); });
    // ui_.buttons is indexed by that same value, so the click test uses this button's own size.
    const auto button = static_cast<WindowButton>(i);   // "button<i>" is button i
    on_click(name, ui_.buttons[button], [&c, button] { c.title_button_click(button); });
    // One handler serves both Move and Enter; Leave passes -1, -1 in place of a position.
    const Handler hover = [&c, i](const MouseEvent& e) { c.title_button_hover(i, e.x, e.y); };
    on(name, MouseEvent::Move, hover);
    on(name, MouseEvent::Enter, hover);
    on(name, MouseEvent::Leave, [&c, i](const MouseEvent&) { c.title_button_hover(i, -1, -1); });
  }
}

void InputRoutes::add_transport_buttons() {
  MouseCommands& c = commands_;
  for (int i = 0; i < kTransportButtonCount; ++i) {
    const std::string name = "transport" + std::to_string(i);
    on(name, MouseEvent::Press, [&c, i](const MouseEvent& e) { c.transport_press(i, e.button); });
    // ui_.transport_buttons is indexed by the same value as the name.
    const auto button = static_cast<TransportButton>(i);   // "transport<i>" is button i
    on_click(name, ui_.transport_buttons[button], [&c, button] { c.transport_click(button); });
    const Handler hover = [&c, i](const MouseEvent& e) { c.transport_hover(i, e.x, e.y); };
    on(name, MouseEvent::Move, hover);
    on(name, MouseEvent::Enter, hover);
    on(name, MouseEvent::Leave, [&c, i](const MouseEvent&) { c.transport_hover(i, -1, -1); });
  }
}

void InputRoutes::add_seek_bar() {
  MouseCommands& c = commands_;
  // The track, played and downloaded parts take the press position in their own coordinates (e.x).
  on("seek_track", MouseEvent::Press, [&c](const MouseEvent& e) { c.seek_track_press(e.button, e.x); });
  on("seek_track", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_track_release(); });
  // The thumb moves under the pointer while dragged: screen positions, not its own.
  on("seek_thumb", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.seek_thumb_press(e.button, e.root_x); });
  // Passes whether the event reports button 1; a move with any other button passes false.
  on("seek_thumb", MouseEvent::Move,
     [&c](const MouseEvent& e) { c.seek_thumb_drag(e.button == 1, e.root_x); });
  on("seek_thumb", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_thumb_release(); });
  on("seek_played", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.seek_played_press(e.button, e.x); });
  on("seek_played", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_played_release(); });
  on("seek_downloaded", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.seek_downloaded_press(e.button, e.x); });
  on("seek_downloaded", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_downloaded_release(); });
}

void InputRoutes::add_volume() {
  MouseCommands& c = commands_;
  // A press on the track or on the level sets the volume from e.x; a press on the knob finds no
  // handler and runs nothing.
  on("volume_track", MouseEvent::Press, [&c](const MouseEvent& e) { c.volume_track_press(e.button, e.x); });
  on("volume_level", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.volume_level_press(e.button, e.x); });
  on("volume_knob", MouseEvent::Move,
     [&c](const MouseEvent& e) { c.volume_knob_drag(e.button == 1, e.x); });
  // The wheel over any part of the slider or over the video (add_video).
  for (const char* name : {"volume_track", "volume_level", "volume_knob"}) {
    // The wheel passes e.button to volume_wheel as it comes.
    on(name, MouseEvent::Wheel, [&c](const MouseEvent& e) { c.volume_wheel(e.button); });
  }
}

void InputRoutes::add_video() {
  MouseCommands& c = commands_;
  // The video surface sits above the label that takes its clicks, so a press
  // on the video reaches its container: both are the video.
  for (const char* name : {"video_cover", "video_box"}) {
    // Both names get the same press, wheel and double-press handlers.
    on(name, MouseEvent::Press, [&c](const MouseEvent& e) { c.video_press(e.button); });
    on(name, MouseEvent::Wheel, [&c](const MouseEvent& e) { c.volume_wheel(e.button); });
    on(name, MouseEvent::DoublePress, [&c](const MouseEvent&) {
      // In full screen a double press only leaves full screen; otherwise video_double_click
      // handles it.
      if (c.video_full_screen()) {
        c.leave_full_screen();  // a double click leaves full screen too
      } else {
        c.video_double_click();
      }
    });
  }
  // The picture and its box each run their own press command.
  on("pause_picture", MouseEvent::Press, [&c](const MouseEvent& e) { c.advert_press(e.button); });
  on("pause_box", MouseEvent::Press, [&c](const MouseEvent& e) { c.advert_bar_press(e.button); });
}

void InputRoutes::add_buttons_and_labels() {
  MouseCommands& c = commands_;
  // Clicking the loading picture runs the catalog retry.
  on_click("loading_picture", ui_.loading_picture, [&c] { c.retry_catalog(); });
  on_click("web_view_close", ui_.web_view_close, [&c] { c.close_web_view(); });
  on_click("tv_close", ui_.tv_close, [&c] { c.close_tv_view(); });
  // These hover colours are taken away by leave_labels, which runs on moves over the window
  // surface and over controls with no routes.
  on("compact_close", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_compact_close(); });
  on_click("compact_close", ui_.compact_close, [&c] { c.leave_compact_mode(); });
  on("side_footer_label", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_clear_list(); });
  // The click takes the label's hover colour away, as the pointer leaving does.
  on_click("side_footer_label", ui_.side_footer_label, [&c] {
    // leave_labels runs before clear_list.
    c.leave_labels();
    c.clear_list();
  });
  on("foot_notice", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_notice(); });
  on_click("foot_notice", ui_.foot_notice, [&c] { c.open_notice(); });
}

}  // namespace morvel
