/*
 * A GTK window that mirrors a WindowModel. build creates a widget for each container and painted
 * node of the control tree, and sync then applies the model's size, position, state and control
 * rectangles to them. Pane and player widgets are attached later and placed the same way. Resizes,
 * state changes, close requests, keys and drops go to the context's sink. In video full screen,
 * only the player and its ancestors show, each covering the window.
 */
#include "shell/view/main_window.h"

#include "app/hand_off.h"
#include "shell/view/control_tree.h"
#include "shell/view/skin_frame.h"

namespace morvel {

// The window surface: paints the skin's frame around the pages and takes the
// mouse for moving and resizing.
class FrameSurface : public ContainerControl {
public:
  // The root container: no name, no background and no model control.
  FrameSurface(const WindowModel& model, const ViewContext& context)
      : ContainerControl("", -1, nullptr, context), model_(model), context_(context) {}

protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const int sw = get_allocated_width();
    const int sh = get_allocated_height();
    // Fills the surface first, then draws the skin frame from strip 0 when images are loaded. The
    // children are drawn last, so the pages cover the frame's middle.
    set_source_rgb(cr, 0x212121);
    cr->paint();
    auto frame = context_.images ? context_.images->strip(0) : Glib::RefPtr<Gdk::Pixbuf>();
    if (frame) paint_skin_frame(cr, frame, sw, sh, model_.compact_kind != 0);
    return Gtk::Fixed::on_draw(cr);
  }

private:
  const WindowModel& model_;
  const ViewContext& context_;
};

// The surface must exist before build, which registers it as the root container. The final sync
// applies the model.
MainWindow::MainWindow(WindowModel& model) : model_(model) {
  set_title("Morvel");
  set_decorated(false);
  set_position(Gtk::WIN_POS_CENTER);
  surface_ = std::make_unique<FrameSurface>(model_, context_);
  add(*surface_);
  build();
  surface_->show();
  // Files and addresses dropped on the frame or the video (the web panes take
  // their own drops).
  drag_dest_set({Gtk::TargetEntry("text/uri-list"), Gtk::TargetEntry("text/plain")},
                Gtk::DEST_DEFAULT_ALL, Gdk::ACTION_COPY | Gdk::ACTION_LINK);
  sync();
}

MainWindow::~MainWindow() = default;

void MainWindow::on_drag_data_received(const Glib::RefPtr<Gdk::DragContext>& context, int x,
                                       int y, const Gtk::SelectionData& data, guint info,
                                       guint time) {
  // Empty drops are skipped; the base handler still runs for every drop.
  if (data.get_length() > 0) drop_text(data.get_data_as_string());
  Gtk::Window::on_drag_data_received(context, x, y, data, info, time);
}

void MainWindow::drop_text(const std::string& text) {
  const std::vector<std::string> items = dropped_items(text);
  // With no sink, or nothing parsed from the text, the drop is ignored.
  if (!items.empty() && context_.sink) context_.sink->on_drop(items);
}

void MainWindow::set_images(const ViewImages* images) {
  context_.images = images;
  if (images) {
    // A null image set keeps the current icon and only triggers a redraw.
    if (auto icon = images->picture("icon")) set_icon(icon);
  }
  queue_draw();
}

void MainWindow::build() {
  containers_[""] = surface_.get();
  for (const ControlNode& def : control_tree()) {
    // at() throws unless the parent was registered as a container earlier in the tree, so a
    // painted node can never be a parent.
    Gtk::Fixed* parent = containers_.at(def.parent);
    Gtk::Widget* widget = nullptr;
    switch (def.kind) {
      case ControlKind::Container: {
        auto c = std::make_unique<ContainerControl>(def.name, def.background,
                                                    def.control(model_), context_);
        containers_[def.name] = c.get();
        widget = c.get();
        owned_.push_back(std::move(c));
        break;
      }
      case ControlKind::Painted: {
        auto p = std::make_unique<PaintedControl>(def.name, def.background,
                                                  def.control(model_), context_);
        widget = p.get();
        owned_.push_back(std::move(p));
        break;
      }
      case ControlKind::Pane:
      case ControlKind::Player:
        break;  // attached later
    }
    if (widget) parent->put(*widget, 0, 0);
    // Every node is recorded, including panes and the player with no widget yet, so the attach
    // methods can find them.
    nodes_.push_back({&def, widget, parent});
  }
  std::map<std::string, std::string> parent_of;
  for (const ControlNode& def : control_tree()) parent_of[def.name] = def.parent;
  for (const ControlNode& def : control_tree()) {
    if (def.kind != ControlKind::Player) continue;
    // Walks from each player up through its parents until the empty root name. For QvodC this
    // gives QvodC, Qvodx, qvod, L1 and zz.
    for (std::string name = def.name; !name.empty(); name = parent_of[name]) {
      video_chain_.insert(name);
    }
  }
}

void MainWindow::attach_pane(int n, Gtk::Widget& widget) {
  for (Node& node : nodes_) {
    // Puts the widget into every pane node with this number and places it at once.
    if (node.def->kind == ControlKind::Pane && node.def->pane == n) {
      node.widget = &widget;
      node.parent->put(widget, 0, 0);
      place(node);
    }
  }
}

void MainWindow::attach_player(Gtk::Widget& widget) {
  for (Node& node : nodes_) {
    if (node.def->kind == ControlKind::Player) {
      node.widget = &widget;
      node.parent->put(widget, 0, 0);
      place(node);
    }
  }
}

void MainWindow::place(Node& node) {
  // Panes and players not yet attached are skipped.
  if (!node.widget) return;
  if (video_full_screen_) {
    // Only the video and its containers show, each over the whole window.
    const bool shown = video_chain_.count(node.def->name) != 0;
    if (shown) {
      node.parent->move(*node.widget, 0, 0);
      node.widget->set_size_request(get_allocated_width(), get_allocated_height());
    }
    node.widget->set_visible(shown);
    return;
  }
  Rect r;
  bool visible = true;
  if (node.def->kind == ControlKind::Pane) {
    // Panes take their rectangle from the model's web slot and are hidden only when that slot has
    // no area.
    r = model_.web[static_cast<std::size_t>(node.def->pane)];
  } else {
    const Control* c = node.def->control(model_);
    r = c->rect;
    visible = c->visible;
  }
  node.parent->move(*node.widget, r.left, r.top);
  // A caption is never cut short: the label grows to its text, as labels
  // that size themselves do.
  if (node.def->kind == ControlKind::Painted) {
    const Control* c = node.def->control(model_);
    if (!c->caption.empty()) r.width = std::max(r.width, caption_width(*node.widget, c->caption));
  }
  node.widget->set_size_request(std::max(r.width, 0), std::max(r.height, 0));
  // A rectangle of zero or negative size hides the widget even when the model marks it visible,
  // and its size request is clamped to 0.
  node.widget->set_visible(visible && r.width > 0 && r.height > 0);
  node.widget->queue_draw();
}

void MainWindow::sync() {
  // on_configure_event reports no resize while this flag is set.
  in_sync_ = true;
  sync_window();
  for (Node& node : nodes_) place(node);
  surface_->queue_draw();
  in_sync_ = false;
}

void MainWindow::sync_window() {
  if (video_full_screen_) return;
  // Converts twips at 15 per pixel: 12000 x 9000 twips gives 800 x 600. The window is resized only
  // when not maximized and only when the size differs from the last one applied.
  const int w = model_.width_twips / 15;
  const int h = model_.height_twips / 15;
  if (!model_.maximized && (w != applied_width_ || h != applied_height_)) {
    applied_width_ = w;
    applied_height_ = h;
    set_default_size(w, h);
    resize(w, h);
  }
  if (model_.left_px != applied_left_ || model_.top_px != applied_top_) {
    // A negative last-applied left means no position was applied yet, so the position is only
    // recorded and the window is not moved.
    if (applied_left_ >= 0) move(model_.left_px, model_.top_px);
    applied_left_ = model_.left_px;
    applied_top_ = model_.top_px;
  }
  set_keep_above(model_.topmost);
  // A window not yet realized has no GDK window; it is treated as neither maximized nor minimized.
  const auto state = get_window() ? get_window()->get_state() : Gdk::WindowState();
  const bool is_max = (state & Gdk::WINDOW_STATE_MAXIMIZED) != Gdk::WindowState();
  const bool is_min = (state & Gdk::WINDOW_STATE_ICONIFIED) != Gdk::WindowState();
  if (model_.maximized != is_max) model_.maximized ? maximize() : unmaximize();
  if (model_.minimized != is_min) model_.minimized ? iconify() : deiconify();
  if (model_.shown != get_visible()) model_.shown ? show() : hide();
}

void MainWindow::begin_move(const MouseEvent& press) {
  begin_move_drag(press.button, static_cast<int>(press.root_x), static_cast<int>(press.root_y),
                  press.time);
}

void MainWindow::begin_resize(int hit_code, const MouseEvent& press) {
  Gdk::WindowEdge edge;
  // Hit codes 10 to 17 map to the window's edges and corners; any other code starts no resize.
  switch (hit_code) {
    case 10: edge = Gdk::WINDOW_EDGE_WEST; break;
    case 11: edge = Gdk::WINDOW_EDGE_EAST; break;
    case 12: edge = Gdk::WINDOW_EDGE_NORTH; break;
    case 13: edge = Gdk::WINDOW_EDGE_NORTH_WEST; break;
    case 14: edge = Gdk::WINDOW_EDGE_NORTH_EAST; break;
    case 15: edge = Gdk::WINDOW_EDGE_SOUTH; break;
    case 16: edge = Gdk::WINDOW_EDGE_SOUTH_WEST; break;
    case 17: edge = Gdk::WINDOW_EDGE_SOUTH_EAST; break;
    default: return;
  }
  begin_resize_drag(edge, press.button, static_cast<int>(press.root_x),
                    static_cast<int>(press.root_y), press.time);
}

void MainWindow::set_pointer(const std::string& cursor_name) {
  if (auto win = get_window()) {
    win->set_cursor(Gdk::Cursor::create(get_display(), cursor_name));
  }
}

void MainWindow::set_video_full_screen(bool on, std::function<void()> leave_request) {
  // Setting the same mode again does nothing and keeps the earlier leave callback.
  if (on == video_full_screen_) return;
  video_full_screen_ = on;
  leave_full_screen_ = std::move(leave_request);
  if (on) {
    fullscreen();
  } else {
    unfullscreen();
  }
  // sync places the player chain over the whole window, or back in its place. sync_window leaves
  // the window's size alone while in full screen.
  sync();
}

bool MainWindow::on_configure_event(GdkEventConfigure* event) {
  const bool result = Gtk::Window::on_configure_event(event);
  // Only size changes not made by sync reach the sink, and none in full screen. For example, a
  // user drag from 800 x 600 to 900 x 600 records 900 so the next sync does not resize back, then
  // reports 900, 600.
  if (!in_sync_ && !video_full_screen_ && context_.sink &&
      (event->width != applied_width_ || event->height != applied_height_)) {
    applied_width_ = event->width;
    applied_height_ = event->height;
    context_.sink->on_resized(event->width, event->height);
  }
  return result;
}

bool MainWindow::on_window_state_event(GdkEventWindowState* event) {
  const bool result = Gtk::Window::on_window_state_event(event);
  if (context_.sink) {
    // Reports only the maximized and iconified bits of the new state.
    context_.sink->on_window_state(
        (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0);
  }
  return result;
}

bool MainWindow::on_delete_event(GdkEventAny*) {
  if (context_.sink) context_.sink->on_close_request();
  return true;  // the close procedure decides
}

bool MainWindow::on_key_press_event(GdkEventKey* event) {
  if (video_full_screen_ && event->keyval == GDK_KEY_Escape && leave_full_screen_) {
    // Escape leaves full-screen video through the caller's callback and is not passed on.
    leave_full_screen_();
    return true;
  }
  // The window sees the keys before the control that has the focus.
  int code = 0;
  switch (event->keyval) {
    case GDK_KEY_space: code = 32; break;
    case GDK_KEY_Left: code = 37; break;
    case GDK_KEY_Up: code = 38; break;
    case GDK_KEY_Right: code = 39; break;
    case GDK_KEY_Down: code = 40; break;
    default: break;
  }
  // Space and the four arrow keys go to the sink as codes 32 and 37 to 40. The key is consumed
  // when the sink returns true; otherwise normal handling follows.
  if (code && context_.sink && context_.sink->on_key(code)) return true;
  return Gtk::Window::on_key_press_event(event);
}

}  // namespace morvel
