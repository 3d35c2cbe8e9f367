/*
 * Tests InputRoutes, which maps a control name and a mouse event to calls on the MouseCommands
 * interface. RecordingMouse implements that interface by logging each call as text, and a
 * WindowModel whose clickable controls are all 20 by 10 px decides whether a release lands inside
 * a control. The fixture's send builds one event, dispatches it and returns the log, so each case
 * states its expected calls as plain strings. Further tests check that every title and transport
 * index is routed, and that the routing table agrees with the view's control tree.
 */
#include "parts/app/input_routes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "views/shell/control_tree.h"

namespace morvel {
namespace {

using Log = std::vector<std::string>;

// Records each command as its name and arguments ("title_button_click 3").
class RecordingMouse : public MouseCommands {
public:
  // Frame events go through the MouseEvent overload of note, which logs button, x and y in that
  // order.
  void frame_press(const MouseEvent& e) override { note("frame_press", e); }
  void frame_move(const MouseEvent& e) override { note("frame_move", e); }
  void frame_release(const MouseEvent& e) override { note("frame_release", e); }
  void window_double_click() override { note("window_double_click"); }
  void title_button_press(int button) override { note("title_button_press", button); }
  // The button is logged through std::to_string as a number, so a click on button3 reads
  // title_button_click 3.
  void title_button_click(WindowButton button) override { note("title_button_click", button); }
  void title_button_hover(int i, int x, int y) override { note("title_button_hover", i, x, y); }
  void transport_press(int i, int button) override { note("transport_press", i, button); }
  void transport_click(TransportButton button) override { note("transport_click", button); }
  void transport_hover(int i, int x, int y) override { note("transport_hover", i, x, y); }
  void seek_track_press(int button, int x) override { note("seek_track_press", button, x); }
  void seek_track_release() override { note("seek_track_release"); }
  // root_x is a double; truncating it keeps the log comparable as text, so 304.0 logs as 304.
  void seek_thumb_press(int button, double root_x) override {
    note("seek_thumb_press", button, static_cast<int>(root_x));
  }
  // held goes through std::to_string as 1 or 0, which is why the drag cases read seek_thumb_drag 1
  // 340 and seek_thumb_drag 0 340.
  void seek_thumb_drag(bool held, double root_x) override {
    note("seek_thumb_drag", held, static_cast<int>(root_x));
  }
  void seek_thumb_release() override { note("seek_thumb_release"); }
  void seek_played_press(int button, int x) override { note("seek_played_press", button, x); }
  void seek_played_release() override { note("seek_played_release"); }
  void seek_downloaded_press(int b, int x) override { note("seek_downloaded_press", b, x); }
  void seek_downloaded_release() override { note("seek_downloaded_release"); }
  void volume_track_press(int button, int x) override { note("volume_track_press", button, x); }
  void volume_level_press(int button, int x) override { note("volume_level_press", button, x); }
  void volume_knob_drag(bool held, int x) override { note("volume_knob_drag", held, x); }
  void volume_wheel(int notches) override { note("volume_wheel", notches); }
  void video_press(int button) override { note("video_press", button); }
  void video_double_click() override { note("video_double_click"); }
  // The routes read this to choose between video_double_click and leave_full_screen; nothing is
  // logged for the query itself.
  bool video_full_screen() const override { return full_screen; }
  void leave_full_screen() override { note("leave_full_screen"); }
  void advert_press(int button) override { note("advert_press", button); }
  void advert_bar_press(int button) override { note("advert_bar_press", button); }
  void retry_catalog() override { note("retry_catalog"); }
  void close_web_view() override { note("close_web_view"); }
  void close_tv_view() override { note("close_tv_view"); }
  void hover_compact_close() override { note("hover_compact_close"); }
  void leave_compact_mode() override { note("leave_compact_mode"); }
  void hover_clear_list() override { note("hover_clear_list"); }
  void clear_list() override { note("clear_list"); }
  void hover_notice() override { note("hover_notice"); }
  void open_notice() override { note("open_notice"); }
  void leave_labels() override { note("leave_labels"); }

  // Set by each case before it is sent; it only answers video_full_screen.
  bool full_screen = false;
  // send clears this before each dispatch, so it holds the calls of one event in the order they
  // were made.
  Log log;

private:
  // A fold expression appends a space and std::to_string of each argument in turn, so every
  // argument must be accepted by std::to_string, and a call with no arguments logs the name alone.
  template <typename... Args>
  void note(const std::string& name, Args... args) {
    std::string entry = name;
    ((entry.append(" ").append(std::to_string(args))), ...);
    log.push_back(entry);
  }
  // For a MouseEvent both overloads match exactly, and the non-template one is preferred, so frame
  // events log as, for example, frame_press 1 5 6.
  void note(const std::string& name, const MouseEvent& e) {
    note(name, e.button, e.x, e.y);
  }
};

// Every clickable control 20 x 10 px: a release at (20, 10) is still inside,
// one at (21, 5), (5, 11) or (-1, 5) is not.
WindowModel sized_model() {
  WindowModel ui;
  // Only the size matters: the release checks compare the event's local x and y with the width and
  // height, so the position is left at 0, 0.
  for (auto& c : ui.buttons) c.rect = {0, 0, 20, 10};
  for (auto& c : ui.transport_buttons) c.rect = {0, 0, 20, 10};
  // The pane buttons and link-like labels are sized too, because their releases are also checked:
  // web_view_close at x 25 and side_footer_label at y -1 log nothing.
  for (Control* c : {&ui.loading_picture, &ui.web_view_close, &ui.tv_close, &ui.compact_close, &ui.side_footer_label, &ui.foot_notice}) c->rect = {0, 0, 20, 10};
  return ui;
}

class InputRoutesTest : public ::testing::Test {
protected:
  // The defaults give a left-button event at (5, 5), inside every 20 x 10 control.
  Log send(const std::string& control, MouseEvent::Type type, int button = 1, int x = 5,
           int y = 5) {
    // Cleared first so the returned log holds only what this one dispatch caused.
    mouse.log.clear();
    MouseEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    e.root_x = x + 300;   // the control 300 px from the screen's left
    // Screen y is offset the same way, 200 px, so root coordinates never equal local ones.
    e.root_y = y + 200;
    routes.dispatch(control, e);
    return mouse.log;
  }

  RecordingMouse mouse;
  // Declared before routes, which is built from both mouse and ui; members are initialised in
  // declaration order.
  WindowModel ui = sized_model();
  InputRoutes routes{mouse, ui};
};

using E = MouseEvent;

TEST_F(InputRoutesTest, EachControlAndEventRunsItsCommand) {
  // For a wheel event the button field carries the notches, which is why volume_wheel logs -1 for
  // a button of -1.
  struct Case {
    const char* control;
    MouseEvent::Type type;
    int button;
    int x;
    int y;
    bool full_screen;
    Log expected;
  };
  // Worked examples: a release at (20, 10) on button3 clicks because the far edges count as
  // inside, while (21, 5) does not; a press on seek_thumb at local x 4 logs root x 4 + 300 = 304;
  // a Leave over a hover control logs -1 -1 for the pointer.
  const std::vector<Case> cases = {
      // The window surface: moves, resizes, the pointer's shape.
      {"", E::Press, 1, 5, 6, false, {"frame_press 1 5 6"}},
      {"", E::DoublePress, 1, 5, 6, false, {"window_double_click"}},
      {"", E::Move, 1, 5, 6, false, {"leave_labels", "frame_move 1 5 6"}},
      {"", E::Release, 1, 5, 6, false, {"frame_release 1 5 6"}},
      {"", E::Enter, 0, 5, 6, false, {}},
      // Title buttons and tabs: a click needs the release inside.
      {"button3", E::Press, 3, 5, 5, false, {"title_button_press 3"}},
      {"button3", E::Release, 1, 20, 10, false, {"title_button_click 3"}},
      {"button3", E::Release, 1, 21, 5, false, {}},
      {"button3", E::Release, 1, -1, 5, false, {}},
      {"button3", E::DoublePress, 1, 5, 5, false, {}},
      {"button15", E::Move, 0, 4, 7, false, {"title_button_hover 15 4 7"}},
      {"button0", E::Enter, 0, 4, 7, false, {"title_button_hover 0 4 7"}},
      {"button9", E::Leave, 0, 4, 7, false, {"title_button_hover 9 -1 -1"}},
      // Transport buttons.
      {"transport0", E::Press, 1, 5, 5, false, {"transport_press 0 1"}},
      {"transport7", E::Release, 1, 5, 5, false, {"transport_click 7"}},
      {"transport2", E::Release, 1, 5, 11, false, {}},
      {"transport5", E::Move, 0, 3, 4, false, {"transport_hover 5 3 4"}},
      {"transport5", E::Enter, 0, 3, 4, false, {"transport_hover 5 3 4"}},
      {"transport5", E::Leave, 0, 3, 4, false, {"transport_hover 5 -1 -1"}},
      // Seek bar: track, thumb, played part, downloaded part. A move over a
      // routed control leaves the labels' colours alone.
      {"seek_track", E::Press, 1, 30, 5, false, {"seek_track_press 1 30"}},
      {"seek_track", E::Release, 1, 30, 5, false, {"seek_track_release"}},
      {"seek_track", E::Move, 1, 30, 5, false, {}},
      // The thumb follows the pointer on the screen (it moves under it).
      {"seek_thumb", E::Press, 1, 4, 5, false, {"seek_thumb_press 1 304"}},
      {"seek_thumb", E::Move, 1, 40, 5, false, {"seek_thumb_drag 1 340"}},
      {"seek_thumb", E::Move, 0, 40, 5, false, {"seek_thumb_drag 0 340"}},
      {"seek_thumb", E::Release, 1, 40, 5, false, {"seek_thumb_release"}},
      {"seek_played", E::Press, 1, 12, 5, false, {"seek_played_press 1 12"}},
      {"seek_played", E::Release, 1, 12, 5, false, {"seek_played_release"}},
      {"seek_downloaded", E::Press, 3, 50, 5, false, {"seek_downloaded_press 3 50"}},
      {"seek_downloaded", E::Release, 1, 50, 5, false, {"seek_downloaded_release"}},
      // Volume slider.
      {"volume_track", E::Press, 1, 12, 5, false, {"volume_track_press 1 12"}},
      {"volume_track", E::Release, 1, 12, 5, false, {}},
      {"volume_level", E::Press, 1, 8, 5, false, {"volume_level_press 1 8"}},
      {"volume_knob", E::Move, 1, 7, 5, false, {"volume_knob_drag 1 7"}},
      // The wheel over the slider and the video changes the volume; over a
      // transport button or the seek bar it does nothing.
      {"volume_track", E::Wheel, 1, 12, 5, false, {"volume_wheel 1"}},
      {"volume_level", E::Wheel, -1, 8, 5, false, {"volume_wheel -1"}},
      {"volume_knob", E::Wheel, 1, 7, 5, false, {"volume_wheel 1"}},
      {"video_cover", E::Wheel, -1, 5, 5, false, {"volume_wheel -1"}},
      {"video_box", E::Wheel, 1, 5, 5, true, {"volume_wheel 1"}},
      {"seek_track", E::Wheel, 1, 5, 5, false, {}},
      {"transport5", E::Wheel, 1, 3, 4, false, {}},
      // The video: its label and its container alike.
      {"video_cover", E::Press, 3, 5, 5, false, {"video_press 3"}},
      {"video_box", E::Press, 1, 5, 5, false, {"video_press 1"}},
      {"video_cover", E::DoublePress, 1, 5, 5, false, {"video_double_click"}},
      {"video_box", E::DoublePress, 1, 5, 5, false, {"video_double_click"}},
      {"video_cover", E::DoublePress, 1, 5, 5, true, {"leave_full_screen"}},
      {"video_box", E::DoublePress, 1, 5, 5, true, {"leave_full_screen"}},
      {"pause_picture", E::Press, 1, 5, 5, false, {"advert_press 1"}},
      {"pause_box", E::Press, 3, 5, 5, false, {"advert_bar_press 3"}},
      // Pane buttons.
      {"loading_picture", E::Release, 1, 5, 5, false, {"retry_catalog"}},
      {"web_view_close", E::Release, 1, 5, 5, false, {"close_web_view"}},
      {"web_view_close", E::Release, 1, 25, 5, false, {}},
      {"tv_close", E::Release, 1, 5, 5, false, {"close_tv_view"}},
      {"tv_close", E::Press, 1, 5, 5, false, {}},
      // Link-like labels.
      {"compact_close", E::Move, 0, 5, 5, false, {"hover_compact_close"}},
      {"compact_close", E::Release, 1, 5, 5, false, {"leave_compact_mode"}},
      {"side_footer_label", E::Move, 0, 5, 5, false, {"hover_clear_list"}},
      {"side_footer_label", E::Release, 1, 5, 5, false, {"leave_labels", "clear_list"}},
      {"side_footer_label", E::Release, 1, 5, -1, false, {}},
      {"foot_notice", E::Move, 0, 5, 5, false, {"hover_notice"}},
      {"foot_notice", E::Release, 1, 5, 5, false, {"open_notice"}},
      // Controls that only show something: moving over them ends the hover.
      {"now_playing_label", E::Move, 0, 5, 5, false, {"leave_labels"}},
      {"now_playing_label", E::Press, 1, 5, 5, false, {}},
      {"now_playing_label", E::Release, 1, 5, 5, false, {}},
      {"catalog_page", E::Move, 1, 5, 5, false, {"leave_labels"}},
  };
  // full_screen is set before each send because the video double-press cases differ only in it.
  for (const Case& c : cases) {
    mouse.full_screen = c.full_screen;
    // The streamed control and event type name the failing case.
    EXPECT_EQ(send(c.control, c.type, c.button, c.x, c.y), c.expected)
        << "control \"" << c.control << "\", event " << c.type;
  }
}

// Title buttons run 0 to 15 and transport buttons 0 to 7; each release at the default (5, 5) is
// inside its control, so each must click its own index and nothing else.
TEST_F(InputRoutesTest, EveryTitleAndTransportButtonClicksItsOwnIndex) {
  for (int i = 0; i < 16; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(send(std::string("button").append(n), E::Release),
              Log{std::string("title_button_click ").append(n)});
  }
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(send(std::string("transport").append(n), E::Release),
              Log{std::string("transport_click ").append(n)});
  }
}

// A name the table does not know acts as a passive control, and says so.
TEST_F(InputRoutesTest, AnUnknownControlIsReported) {
  // A default-built event; the table does not know bo_nmae, so dispatch returns false, yet the
  // event is still handled as over a passive control, which logged leave_labels.
  MouseEvent move;
  EXPECT_FALSE(routes.dispatch("bo_nmae", move));
  EXPECT_EQ(mouse.log, Log{"leave_labels"});
  // Known names, passive or routed, make dispatch return true.
  EXPECT_TRUE(routes.dispatch("now_playing_label", move));
  EXPECT_TRUE(routes.dispatch("button4", move));
}

// Every control the view sends events from (the containers and painted
// controls of its tree) is either routed or passive, never both; and the
// table names no control the tree lacks, so a misspelt name fails here.
TEST_F(InputRoutesTest, EveryControlOfTheViewIsRoutedOrPassive) {
  // Every node's name is kept, whatever its kind, so the table's names can be checked against the
  // whole tree.
  std::set<std::string> tree_names;
  for (const ControlNode& node : control_tree()) {
    tree_names.insert(node.name);
    // Only containers and painted controls send events, so other kinds need be neither routed nor
    // passive.
    if (node.kind != ControlKind::Container && node.kind != ControlKind::Painted) continue;
    // routed and passive must differ for each event-sending node: exactly one of them holds.
    EXPECT_NE(routes.routed(node.name), InputRoutes::passive(node.name)) << node.name;
  }
  // Each routed name must occur in the tree, so a misspelt entry in the table fails here instead
  // of never matching.
  for (const std::string& name : routes.routed_controls()) {
    if (name.empty()) continue;  // the window surface
    EXPECT_EQ(tree_names.count(name), 1u) << "routed: " << name;
  }
  // The passive list is held to the same rule.
  for (const std::string& name : InputRoutes::passive_controls()) {
    EXPECT_EQ(tree_names.count(name), 1u) << "passive: " << name;
  }
  // The empty name is absent from the tree yet must still be routed, since it stands for the
  // window surface.
  EXPECT_TRUE(routes.routed(""));  // the window surface
}

}  // namespace
}  // namespace morvel
