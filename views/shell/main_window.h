#pragma once
#include <gtkmm/fixed.h>
#include <gtkmm/gesturemultipress.h>
#include <gtkmm/window.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>

#include "parts/shell/desktop_requests.h"
#include "parts/shell/edge_zone.h"
#include "parts/shell/full_screen_bars.h"
#include "views/shell/control_tree.h"
#include "views/shell/edge_strips.h"
#include "views/shell/painted_control.h"
#include "views/shell/view_events.h"
#include "parts/shell/widget_changes.h"
#include "parts/shell/window_model.h"

namespace morvel {

class FrameSurface;

// The frameless main window: a GTK mirror of the window model. It builds one
// widget per control, hosts the web panes and the video surface, applies the
// model after every change (sync) and hands every user action to the sink.
class MainWindow : public Gtk::Window {
public:
  explicit MainWindow(WindowModel& model);
  ~MainWindow() override;

  void set_sink(ViewEventSink* sink) { context_.sink = sink; }
  void set_images(const ViewImages* images);
  // The images changed (another skin): every control paints anew.
  void images_changed();
  // Places an adapter's widget as Web<n> or as the video surface.
  void attach_pane(int n, Gtk::Widget& widget);
  void attach_player(Gtk::Widget& widget);
  // True while a web pane has the keyboard focus: the keys are then its own.
  bool page_has_focus();

  // Applies the model: window size, state and position, then every control.
  // Only what differs from what the widgets already show is applied.
  void sync();

  // Frameless move and resize, started from a press on the window.
  void begin_move(const MouseEvent& press);
  void begin_resize(morvel::WindowEdge edge, const MouseEvent& press);
  // "default", "ew-resize", "ns-resize", "nwse-resize", "nesw-resize".
  void set_pointer(const std::string& cursor_name);

  // Shows the video surface alone over the whole screen, or the window as
  // the model has it. Esc then calls leave_request. The video never changes
  // parent: the player keeps its output.
  void set_video_full_screen(bool on, std::function<void()> leave_request);
  bool video_full_screen() const { return video_full_screen_; }

  // What a drop on the window delivers: the text of its data (a list of
  // addresses, or plain text with one item per line), handed to the sink.
  void drop_text(const std::string& text);

protected:
  bool on_configure_event(GdkEventConfigure* event) override;
  bool on_window_state_event(GdkEventWindowState* event) override;
  bool on_delete_event(GdkEventAny* event) override;
  bool on_key_press_event(GdkEventKey* event) override;
  void on_drag_data_received(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y,
                             const Gtk::SelectionData& data, guint info, guint time) override;

private:
  struct Node {
    const ControlNode* def;
    Gtk::Widget* widget;
    Gtk::Fixed* parent;
    AppliedLook applied;
    int caption_width = 0;  // of the applied caption, measured when it changes
  };
  void build();
  void place(Node& node);
  void restack(const Gtk::Fixed* parent);
  void sync_window();
  void apply_size_limits();
  void edge_pressed(int presses, double x, double y);
  // The pointer moved over the full-screen video: the bars show until it rests.
  void full_screen_pointer_moved(double x, double y);
  bool bars_rested();
  void forget_applied();
  WidgetLook look_of(const Node& node) const;

  WindowModel& model_;
  ViewContext context_;
  std::unique_ptr<FrameSurface> surface_;
  // Sees a press before the control under it does: the edge band resizes
  // over every control and page.
  Glib::RefPtr<Gtk::GestureMultiPress> edge_press_;
  // The band's own cursor over pages and controls with windows of their own.
  std::unique_ptr<EdgeStrips> edge_strips_;
  void place_edge_strips();
  // Sees every pointer move in the window, whatever lies under it.
  GtkEventController* pointer_moves_ = nullptr;
  // The bars that float over the full-screen video and the controls on them.
  std::set<std::string> bar_chain_;
  bool bars_shown_ = false;
  int last_pointer_x_ = -1;
  int last_pointer_y_ = -1;
  FullScreenBars bars_;
  sigc::connection bars_rest_;
  bool video_full_screen_ = false;
  std::function<void()> leave_full_screen_;
  std::set<std::string> video_chain_;  // the video and the containers holding it
  std::vector<std::unique_ptr<Gtk::Widget>> owned_;
  std::map<std::string, Gtk::Fixed*> containers_;
  std::vector<Node> nodes_;
  std::set<Gtk::Widget*> pane_widgets_;
  std::set<const Gtk::Fixed*> to_restack_;
  // The size and place the window has, as last asked for or reported.
  int applied_width_ = 0;
  int applied_height_ = 0;
  int applied_left_ = -1;
  int applied_top_ = -1;
  // Sizes and places asked of the desktop and not yet confirmed.
  DesktopRequests asked_sizes_;
  DesktopRequests asked_places_;
  int limits_min_width_ = -1;
  int limits_min_height_ = -1;
  int limits_max_width_ = -1;
  int limits_max_height_ = -1;
  int applied_topmost_ = -1;
  std::optional<CompactMode> applied_compact_;
  int full_screen_width_ = 0;   // the screen's size while the video fills it
  int full_screen_height_ = 0;
  bool in_sync_ = false;
};

}  // namespace morvel
