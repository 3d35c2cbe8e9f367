/*
 * Builds a table from a control name and mouse event type to a handler, and uses it to turn each
 * mouse event the view reports into a call on MouseCommands. The constructor registers every route
 * once, group by group, through on() and on_click(). dispatch() then looks up the pair, runs the
 * handler if one exists, and reports whether the window knows the control. The empty name stands
 * for the window surface itself. A move over any control that has no routes calls leave_labels,
 * and names on the passive list are accepted without any other effect.
 */
#include "app/input_routes.h"

#include <algorithm>

namespace morvel {

namespace {

// Title buttons are named npc0 to npc15, and each index also picks ui_.npc[i] as the button's
// face, so ui_.npc must hold at least this many controls.
constexpr int kTitleButtonCount = 16;
// Transport buttons are named bo_but0 to bo_but7, and each index picks ui_.bo_but[i], so that
// array needs at least eight entries.
constexpr int kTransportButtonCount = 8;

bool inside(const MouseEvent& e, const Control& c) {
  // Event coordinates are relative to the control, and both edges count as inside. With a width of
  // 20, a release at x = 20 is a click, while x = 21 or x = -1 is not.
  return e.x >= 0 && e.y >= 0 && e.x <= c.rect.width && e.y <= c.rect.height;
}

}  // namespace

InputRoutes::InputRoutes(MouseCommands& commands, const WindowModel& ui)
    : commands_(commands), ui_(ui) {
  // The order of these calls only matters if two groups register the same control and event type,
  // because on() keeps the later handler.
  add_window_surface();
  add_title_buttons();
  add_transport_buttons();
  add_seek_bar();
  add_volume();
  add_video();
  add_buttons_and_labels();
}

const std::vector<std::string>& InputRoutes::passive_controls() {
  // This is a function-local static, so it is built once on first use and shared by every
  // instance.
  static const std::vector<std::string> names = {
      // Pages and panels holding other controls.
      "zzp", "Pic1", "wait", "zz", "L1", "Pic2", "qvod", "bo_pad", "ad_huan", "bo_zt", "l2",
      "Pic5", "Pic3", "Pic4", "shan", "tv", "tvleft", "tvright", "ying", "bo_foot",
      // Texts and pictures: the status strip, the next-item notice, the title
      // band, the tooltip box.
      "next_s", "zhun", "bo_name", "times", "Imi", "ni_name", "ni_bo1", "P1", "bo_tip",
  };
  return names;
}

bool InputRoutes::passive(const std::string& control) {
  const auto& names = passive_controls();
  // The match is exact and case-sensitive, using a linear search over the short list.
  return std::find(names.begin(), names.end(), control) != names.end();
}

bool InputRoutes::dispatch(const std::string& control, const MouseEvent& event) const {
  // A routed control consumes even an event type that has no handler: dispatch returns true and
  // does not call leave_labels. For example, a release on yin does nothing.
  if (routed(control)) {
    if (auto it = routes_.find({control, event.type}); it != routes_.end()) it->second(event);
    return true;
  }
  // A move over a control without routes, whether passive or unknown, clears the label hover
  // colours first. The result then only says whether the name is on the passive list.
  if (event.type == MouseEvent::Move) commands_.leave_labels();
  return passive(control);
}

void InputRoutes::on(const std::string& control, MouseEvent::Type type, Handler handler) {
  // Registering the same control and type again replaces the earlier handler, and the control
  // stays in routed_.
  routes_[{control, type}] = std::move(handler);
  routed_.insert(control);
}

// A click: the button comes up inside the control (it went down there, so
// the view sends the release to it wherever the pointer is).
void InputRoutes::on_click(const std::string& control, const Control& face,
                           std::function<void()> click) {
  // face is captured by reference, so the size checked is the control's size at release time. The
  // Control passed in must therefore outlive these routes.
  on(control, MouseEvent::Release, [&face, click = std::move(click)](const MouseEvent& e) {
    if (inside(e, face)) click();
  });
}

void InputRoutes::add_window_surface() {
  MouseCommands& c = commands_;
  // The empty name is the window surface, reported for events that land outside every named
  // control.
  on("", MouseEvent::Press, [&c](const MouseEvent& e) { c.frame_press(e); });
  on("", MouseEvent::DoublePress, [&c](const MouseEvent&) { c.window_double_click(); });
  // Label colours are reset before the frame sees the move, so the frame's hover state starts from
  // plain labels.
  on("", MouseEvent::Move, [&c](const MouseEvent& e) {
    c.leave_labels();
    c.frame_move(e);
  });
  on("", MouseEvent::Release, [&c](const MouseEvent& e) { c.frame_release(e); });
}

void InputRoutes::add_title_buttons() {
  MouseCommands& c = commands_;
  for (int i = 0; i < kTitleButtonCount; ++i) {
    const std::string name = "npc" + std::to_string(i);
    // A press reports only the mouse button; the handler does not pass which title button was
    // pressed.
    on(name, MouseEvent::Press, [&c](const MouseEvent& e) { c.title_button_press(e.button); });
    on_click(name, ui_.npc[static_cast<std::size_t>(i)], [&c, i] { c.title_button_click(i); });
    // One handler serves both Move and Enter, so entering a button reports the same thing as
    // moving over it.
    const Handler hover = [&c, i](const MouseEvent& e) { c.title_button_hover(i, e.x, e.y); };
    on(name, MouseEvent::Move, hover);
    on(name, MouseEvent::Enter, hover);
    // Leave reports the position (-1, -1), which inside() would count as outside any control.
    on(name, MouseEvent::Leave, [&c, i](const MouseEvent&) { c.title_button_hover(i, -1, -1); });
  }
}

void InputRoutes::add_transport_buttons() {
  MouseCommands& c = commands_;
  for (int i = 0; i < kTransportButtonCount; ++i) {
    const std::string name = "bo_but" + std::to_string(i);
    // Unlike the title buttons, a transport press also passes the button's index.
    on(name, MouseEvent::Press, [&c, i](const MouseEvent& e) { c.transport_press(i, e.button); });
    on_click(name, ui_.bo_but[static_cast<std::size_t>(i)], [&c, i] { c.transport_click(i); });
    const Handler hover = [&c, i](const MouseEvent& e) { c.transport_hover(i, e.x, e.y); };
    on(name, MouseEvent::Move, hover);
    on(name, MouseEvent::Enter, hover);
    // Leave reports (-1, -1) here too, so hover code sees a position outside the button.
    on(name, MouseEvent::Leave, [&c, i](const MouseEvent&) { c.transport_hover(i, -1, -1); });
  }
}

void InputRoutes::add_seek_bar() {
  MouseCommands& c = commands_;
  on("gunt", MouseEvent::Press, [&c](const MouseEvent& e) { c.seek_track_press(e.button, e.x); });
  on("gunt", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_track_release(); });
  // The thumb only handles drags and releases. e.button == 1 tells the command whether the first
  // button is the one reported with the move.
  on("gunt1", MouseEvent::Move,
     [&c](const MouseEvent& e) { c.seek_thumb_drag(e.button == 1, e.x); });
  on("gunt1", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_thumb_release(); });
  on("gunt2", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.seek_played_press(e.button, e.x); });
  on("gunt2", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_played_release(); });
  on("huan", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.seek_downloaded_press(e.button, e.x); });
  on("huan", MouseEvent::Release, [&c](const MouseEvent&) { c.seek_downloaded_release(); });
}

void InputRoutes::add_volume() {
  MouseCommands& c = commands_;
  // The volume controls register no Release handler, so their releases are consumed by dispatch
  // and do nothing.
  on("yin", MouseEvent::Press, [&c](const MouseEvent& e) { c.volume_track_press(e.button, e.x); });
  on("bo_y", MouseEvent::Press,
     [&c](const MouseEvent& e) { c.volume_level_press(e.button, e.x); });
  on("bo_v", MouseEvent::Move,
     [&c](const MouseEvent& e) { c.volume_knob_drag(e.button == 1, e.x); });
}

void InputRoutes::add_video() {
  MouseCommands& c = commands_;
  // The video surface sits above the label that takes its clicks, so a press
  // on the video reaches its container: both are the video.
  for (const char* name : {"Lqvod", "Qvodx"}) {
    // Both names get identical handlers, so a press on either one acts on the video.
    on(name, MouseEvent::Press, [&c](const MouseEvent& e) { c.video_press(e.button); });
    on(name, MouseEvent::DoublePress, [&c](const MouseEvent&) {
      // Full-screen state is read when the double press arrives, so the same gesture either leaves
      // full screen or performs the normal video double-click, never both.
      if (c.video_full_screen()) {
        c.leave_full_screen();  // a double click leaves full screen too
      } else {
        c.video_double_click();
      }
    });
  }
  on("adp", MouseEvent::Press, [&c](const MouseEvent& e) { c.advert_press(e.button); });
  on("bo_ad", MouseEvent::Press, [&c](const MouseEvent& e) { c.advert_bar_press(e.button); });
}

void InputRoutes::add_buttons_and_labels() {
  MouseCommands& c = commands_;
  // These labels act through on_click, so a press that leaves the label before the button comes up
  // does nothing.
  on_click("jia", ui_.jia, [&c] { c.retry_catalog(); });
  on_click("ggx", ui_.ggx, [&c] { c.close_web_view(); });
  on_click("gtv", ui_.gtv, [&c] { c.close_tv_view(); });
  // jbi, qk and La0 each get a Move handler for hover feedback as well as a click; the other
  // labels here only react to clicks.
  on("jbi", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_compact_close(); });
  on_click("jbi", ui_.jbi, [&c] { c.leave_compact_mode(); });
  on("qk", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_clear_list(); });
  on_click("qk", ui_.qk, [&c] { c.clear_list(); });
  on("La0", MouseEvent::Move, [&c](const MouseEvent&) { c.hover_notice(); });
  on_click("La0", ui_.La0, [&c] { c.open_notice(); });
}

}  // namespace morvel
