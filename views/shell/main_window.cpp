#include "views/shell/main_window.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>

#include "parts/app/hand_off.h"
#include "parts/shell/layout.h"
#include "views/shell/control_tree.h"
#include "views/shell/desktop_states.h"
#include "views/shell/skin_frame.h"

namespace morvel {

// The window surface: paints the skin's frame around the pages and takes the
// mouse for moving and resizing.
class FrameSurface : public ContainerControl {
public:
  FrameSurface(const WindowModel& model, const ViewContext& context)
      : ContainerControl("", -1, nullptr, context), model_(model), context_(context) {}

protected:
  // The controls are placed by the layout, which keeps them inside the
  // window at any size it allows: their rectangles never dictate how small
  // the window may be (the window's size limits do).
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    minimum = natural = 0;
  }
  void get_preferred_height_vfunc(int& minimum, int& natural) const override {
    minimum = natural = 0;
  }

  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const int sw = get_allocated_width();
    const int sh = get_allocated_height();
    set_source_rgb(cr, 0x212121);
    cr->paint();
    auto frame = context_.images ? context_.images->strip(0) : Glib::RefPtr<Gdk::Pixbuf>();
    if (frame) paint_skin_frame(cr, frame, sw, sh, model_.compact != CompactMode::Off);
    return Gtk::Fixed::on_draw(cr);
  }

private:
  const WindowModel& model_;
  const ViewContext& context_;
};

MainWindow::MainWindow(WindowModel& model) : model_(model) {
  set_title("Morvel");
  set_decorated(false);
  set_position(Gtk::WIN_POS_CENTER);
  surface_ = std::make_unique<FrameSurface>(model_, context_);
  add(*surface_);
  build();
  edge_strips_ = std::make_unique<EdgeStrips>(*surface_, context_);
  surface_->signal_size_allocate().connect([this](Gtk::Allocation&) { place_edge_strips(); },
                                           true);
  surface_->show();
  // Files and addresses dropped anywhere on the window: the frame, the video
  // and the web panes, which have no drop target of their own.
  drag_dest_set({Gtk::TargetEntry("text/uri-list"), Gtk::TargetEntry("text/plain")},
                Gtk::DEST_DEFAULT_ALL, Gdk::ACTION_COPY | Gdk::ACTION_LINK);
  // The edge band lies over the pages and the controls along the edges
  // (the side panel, the catalog, the tabs): a press there must reach the
  // frame before the page or control takes it, so it is caught on its way
  // down from the window.
  edge_press_ = Gtk::GestureMultiPress::create(*this);
  edge_press_->set_propagation_phase(Gtk::PHASE_CAPTURE);
  edge_press_->set_button(GDK_BUTTON_PRIMARY);
  edge_press_->signal_pressed().connect(sigc::mem_fun(*this, &MainWindow::edge_pressed));
  pointer_moves_ = gtk_event_controller_motion_new(GTK_WIDGET(gobj()));
  gtk_event_controller_set_propagation_phase(pointer_moves_, GTK_PHASE_CAPTURE);
  g_signal_connect(pointer_moves_, "motion",
                   G_CALLBACK(+[](GtkEventControllerMotion*, double x, double y, gpointer self) {
                     static_cast<MainWindow*>(self)->full_screen_pointer_moved(x, y);
                   }),
                   this);
  sync();
}

void MainWindow::full_screen_pointer_moved(double x, double y) {
  if (!video_full_screen_) return;
  // A motion report for the pointer standing still (a bar appearing under
  // it) is no move.
  const int px = static_cast<int>(x);
  const int py = static_cast<int>(y);
  if (px == last_pointer_x_ && py == last_pointer_y_) return;
  last_pointer_x_ = px;
  last_pointer_y_ = py;
  bars_rest_.disconnect();
  bars_rest_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &MainWindow::bars_rested),
                                              kFullScreenBarsRestMs);
  if (bars_shown_) return;
  bars_shown_ = true;
  sync();
}

bool MainWindow::bars_rested() {
  // Not while the pointer is over them: the user is about to use them.
  if (video_full_screen_ && bars_.contains(last_pointer_x_, last_pointer_y_)) return true;
  bars_shown_ = false;
  bars_rest_.disconnect();
  if (video_full_screen_) sync();
  return false;
}

void MainWindow::edge_pressed(int presses, double x, double y) {
  const GdkEvent* event = edge_press_->get_last_event(edge_press_->get_current_sequence());
  const bool in_band = in_edge_zone(static_cast<int>(x), static_cast<int>(y),
                                    get_allocated_width(), get_allocated_height());
  // A double press goes where it goes today (the frame's double click).
  if (presses != 1 || !in_band || !event || event->type != GDK_BUTTON_PRESS ||
      video_full_screen_ || model_.maximized || !context_.sink) {
    edge_press_->set_state(Gtk::EVENT_SEQUENCE_DENIED);
    return;
  }
  edge_press_->set_state(Gtk::EVENT_SEQUENCE_CLAIMED);
  unset_focus();  // as any press on the window's own frame
  MouseEvent press;
  press.type = MouseEvent::Press;
  press.button = 1;
  press.x = static_cast<int>(x);
  press.y = static_cast<int>(y);
  press.root_x = event->button.x_root;
  press.root_y = event->button.y_root;
  press.time = event->button.time;
  context_.sink->on_mouse("", press);
}

MainWindow::~MainWindow() {
  bars_rest_.disconnect();
  if (pointer_moves_) g_object_unref(pointer_moves_);
}

void MainWindow::on_drag_data_received(const Glib::RefPtr<Gdk::DragContext>& context, int x,
                                       int y, const Gtk::SelectionData& data, guint info,
                                       guint time) {
  if (data.get_length() > 0) drop_text(data.get_data_as_string());
  Gtk::Window::on_drag_data_received(context, x, y, data, info, time);
}

void MainWindow::drop_text(const std::string& text) {
  const std::vector<std::string> items = dropped_items(text);
  if (!items.empty() && context_.sink) context_.sink->on_drop(items);
}

void MainWindow::set_images(const ViewImages* images) {
  context_.images = images;
  if (images) {
    if (auto icon = images->picture("icon")) set_icon(icon);
  }
  images_changed();
}

void MainWindow::images_changed() {
  forget_applied();
  queue_draw();
}

void MainWindow::forget_applied() {
  for (Node& node : nodes_) node.applied.forget();
}

void MainWindow::build() {
  containers_[""] = surface_.get();
  for (const ControlNode& def : control_tree()) {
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
                                                  def.control(model_), context_, def.glyph);
        widget = p.get();
        owned_.push_back(std::move(p));
        break;
      }
      case ControlKind::Pane:
      case ControlKind::Player:
        break;  // attached later
    }
    if (widget) parent->put(*widget, 0, 0);
    nodes_.push_back({&def, widget, parent, AppliedLook(), 0});
  }
  std::map<std::string, std::string> parent_of;
  for (const ControlNode& def : control_tree()) parent_of[def.name] = def.parent;
  for (const ControlNode& def : control_tree()) {
    if (def.kind != ControlKind::Player) continue;
    for (std::string name = def.name; !name.empty(); name = parent_of[name]) {
      video_chain_.insert(name);
    }
  }
  for (const ControlNode& def : control_tree()) {
    for (std::string name = def.name; !name.empty(); name = parent_of[name]) {
      if (name == "foot_bar" || name == "seek_track" || name == "status_strip") {
        bar_chain_.insert(def.name);
      }
    }
  }
}

void MainWindow::attach_pane(int n, Gtk::Widget& widget) {
  for (Node& node : nodes_) {
    if (node.def->kind == ControlKind::Pane && node.def->pane == n) {
      node.widget = &widget;
      node.parent->put(widget, 0, 0);
      pane_widgets_.insert(&widget);
      place(node);
      restack(node.parent);
    }
  }
}

bool MainWindow::page_has_focus() {
  for (Gtk::Widget* w = get_focus(); w; w = w->get_parent()) {
    if (pane_widgets_.count(w)) return true;
  }
  return false;
}

void MainWindow::attach_player(Gtk::Widget& widget) {
  for (Node& node : nodes_) {
    if (node.def->kind == ControlKind::Player) {
      node.widget = &widget;
      node.parent->put(widget, 0, 0);
      place(node);
      restack(node.parent);
    }
  }
}

WidgetLook MainWindow::look_of(const Node& node) const {
  WidgetLook look;
  if (video_full_screen_) {
    // Only the video and its containers show, each over the whole window,
    // and the bars while the pointer moves.
    look.visible = video_chain_.count(node.def->name) != 0;
    if (look.visible) {
      look.rect = {0, 0, full_screen_width_, full_screen_height_};
    } else if (bar_chain_.count(node.def->name) && node.def->control) {
      look = WidgetLook::of(*node.def->control(model_));
      look.visible = look.visible && bars_shown_;
      const std::string& name = node.def->name;
      if (name == "foot_bar") look.rect = bars_.foot_bar;
      if (name == "seek_track") look.rect = bars_.seek_track;
      if (name == "status_strip") look.rect = bars_.status_strip;
    }
  } else if (node.def->kind == ControlKind::Pane) {
    look.rect = model_.pane_rects[static_cast<std::size_t>(node.def->pane)];
  } else {
    look = WidgetLook::of(*node.def->control(model_));
  }
  return look;
}

void MainWindow::place(Node& node) {
  if (!node.widget) return;
  const WidgetLook look = look_of(node);
  const WidgetChanges changes = node.applied.apply(look);
  if (!changes.any()) return;
  const Rect& r = look.rect;
  if (changes.move) node.parent->move(*node.widget, r.left, r.top);
  // A caption is never cut short: the label grows to its text, as labels
  // that size themselves do.
  if (changes.caption && node.def->kind == ControlKind::Painted) {
    node.caption_width = look.caption.empty() ? 0 : caption_width(*node.widget, look.caption);
  }
  if (changes.resize || changes.caption) {
    const int width = std::max(r.width, video_full_screen_ ? 0 : node.caption_width);
    node.widget->set_size_request(std::max(width, 0), std::max(r.height, 0));
  }
  if (changes.resize || changes.show_hide) {
    const bool shown = look.visible && r.width > 0 && r.height > 0;
    // A control shown again comes up above its siblings: put the drawing
    // order back, so that the mouse reaches what is drawn on top.
    if (shown && !node.widget->get_visible()) to_restack_.insert(node.parent);
    node.widget->set_visible(shown);
  }
  if (changes.repaint) node.widget->queue_draw();
}

void MainWindow::restack(const Gtk::Fixed* parent) {
  for (Node& node : nodes_) {
    if (node.parent != parent || !node.widget || !node.widget->get_visible()) continue;
    if (!node.widget->get_has_window()) continue;
    if (auto window = node.widget->get_window()) window->raise();
  }
  edge_strips_->raise();
}

void MainWindow::place_edge_strips() {
  edge_strips_->place(surface_->get_allocated_width(), surface_->get_allocated_height(),
                      !video_full_screen_ && !model_.maximized);
}

void MainWindow::sync() {
  in_sync_ = true;
  if (video_full_screen_) bars_ = full_screen_bars(model_, full_screen_width_, full_screen_height_);
  sync_window();
  for (Node& node : nodes_) place(node);
  for (const Gtk::Fixed* parent : to_restack_) restack(parent);
  to_restack_.clear();
  place_edge_strips();
  if (model_.compact != applied_compact_) {
    applied_compact_ = model_.compact;
    surface_->queue_draw();  // the frame differs in compact mode
  }
  in_sync_ = false;
}

void MainWindow::apply_size_limits() {
  const bool compact = model_.compact != CompactMode::Off;
  const int min_w = compact ? kCompactMinWidth : kMinWidth;
  const int min_h = compact ? kCompactMinHeight : kMinHeight;
  const int max_w = std::max(model_.work_width, min_w);
  const int max_h = std::max(model_.work_height, min_h);
  if (min_w == limits_min_width_ && min_h == limits_min_height_ && max_w == limits_max_width_ &&
      max_h == limits_max_height_) {
    return;
  }
  limits_min_width_ = min_w;
  limits_min_height_ = min_h;
  limits_max_width_ = max_w;
  limits_max_height_ = max_h;
  GdkGeometry limits{};
  limits.min_width = min_w;
  limits.min_height = min_h;
  limits.max_width = max_w;
  limits.max_height = max_h;
  const auto mask = model_.work_width > 0 && model_.work_height > 0
                        ? GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE)
                        : GDK_HINT_MIN_SIZE;
  gtk_window_set_geometry_hints(gobj(), nullptr, &limits, mask);
}

void MainWindow::sync_window() {
  if (video_full_screen_) return;
  // The limits first: the desktop holds a new size to them.
  apply_size_limits();
  // Maximised or not, the window has the model's size and place: the program
  // maximises it to the work area itself, the same with or without a window
  // manager, and restores the size and place it had.
  const int w = model_.width_px;
  const int h = model_.height_px;
  if (w != applied_width_ || h != applied_height_) {
    asked_sizes_.ask({w, h}, {applied_width_, applied_height_},
                     {std::clamp(applied_width_, limits_min_width_, limits_max_width_),
                      std::clamp(applied_height_, limits_min_height_, limits_max_height_)});
    applied_width_ = w;
    applied_height_ = h;
    set_default_size(w, h);
    resize(w, h);
  }
  if (model_.left_px != applied_left_ || model_.top_px != applied_top_) {
    // Before the first showing the window is centred by the toolkit.
    if (applied_left_ >= 0) {
      asked_places_.ask({model_.left_px, model_.top_px}, {applied_left_, applied_top_},
                        {applied_left_, applied_top_});
      move(model_.left_px, model_.top_px);
    }
    applied_left_ = model_.left_px;
    applied_top_ = model_.top_px;
  }
  if (static_cast<int>(model_.topmost) != applied_topmost_) {
    applied_topmost_ = model_.topmost;
    set_keep_above(model_.topmost);
  }
  const auto state = get_window() ? get_window()->get_state() : Gdk::WindowState();
  const bool is_max = (state & Gdk::WINDOW_STATE_MAXIMIZED) != Gdk::WindowState();
  const bool is_min = (state & Gdk::WINDOW_STATE_ICONIFIED) != Gdk::WindowState();
  // A maximise made by the desktop (its keys, its task bar) is undone by it.
  if (is_max && !model_.maximized) unmaximize();
  if (model_.minimized != is_min) model_.minimized ? iconify() : deiconify();
  // With no window manager nothing can minimise the window: it stays as it
  // is, and the model learns so (else it would stop laying out the window).
  if (model_.minimized && !is_min && !desktop_can_minimize(*this) && context_.sink) {
    context_.sink->on_window_state(model_.maximized, false);
  }
  if (model_.shown != get_visible()) model_.shown ? show() : hide();
}

void MainWindow::begin_move(const MouseEvent& press) {
  begin_move_drag(press.button, static_cast<int>(press.root_x), static_cast<int>(press.root_y),
                  press.time);
}

void MainWindow::begin_resize(morvel::WindowEdge window_edge, const MouseEvent& press) {
  Gdk::WindowEdge edge = Gdk::WINDOW_EDGE_SOUTH_EAST;
  switch (window_edge) {
    case morvel::WindowEdge::Left: edge = Gdk::WINDOW_EDGE_WEST; break;
    case morvel::WindowEdge::Right: edge = Gdk::WINDOW_EDGE_EAST; break;
    case morvel::WindowEdge::Top: edge = Gdk::WINDOW_EDGE_NORTH; break;
    case morvel::WindowEdge::TopLeft: edge = Gdk::WINDOW_EDGE_NORTH_WEST; break;
    case morvel::WindowEdge::TopRight: edge = Gdk::WINDOW_EDGE_NORTH_EAST; break;
    case morvel::WindowEdge::Bottom: edge = Gdk::WINDOW_EDGE_SOUTH; break;
    case morvel::WindowEdge::BottomLeft: edge = Gdk::WINDOW_EDGE_SOUTH_WEST; break;
    case morvel::WindowEdge::BottomRight: edge = Gdk::WINDOW_EDGE_SOUTH_EAST; break;
    case morvel::WindowEdge::None: return;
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
  if (on == video_full_screen_) return;
  video_full_screen_ = on;
  leave_full_screen_ = std::move(leave_request);
  bars_shown_ = false;
  bars_rest_.disconnect();
  last_pointer_x_ = last_pointer_y_ = -1;
  full_screen_width_ = get_allocated_width();
  full_screen_height_ = get_allocated_height();
  if (on) {
    fullscreen();
  } else {
    unfullscreen();
  }
  sync();
}

bool MainWindow::on_configure_event(GdkEventConfigure* event) {
  const bool result = Gtk::Window::on_configure_event(event);
  if (video_full_screen_ &&
      (event->width != full_screen_width_ || event->height != full_screen_height_)) {
    full_screen_width_ = event->width;
    full_screen_height_ = event->height;
    if (!in_sync_) sync();  // the video follows the screen's size
  }
  if (in_sync_ || video_full_screen_ || !context_.sink) return result;
  // Reports that answer our own requests change nothing: the model has that
  // size already, or a newer one is on its way. Anything else is the user's
  // (or the desktop's) doing and goes to the model.
  const std::pair<int, int> place{event->x, event->y};
  if (!asked_places_.answers(place) &&
      (event->x != applied_left_ || event->y != applied_top_)) {
    applied_left_ = event->x;
    applied_top_ = event->y;
    context_.sink->on_moved(event->x, event->y);
  }
  const std::pair<int, int> size{event->width, event->height};
  if (asked_sizes_.answers(size)) {
    // A step on the way to the size asked for (the old size, or the old size
    // held to new limits). The toolkit now takes it for the window's size and,
    // on its next layout, would ask the desktop for it again, undoing the
    // request still on its way; the size asked for is asked again instead.
    // (Leaving compact mode for the saved size ended at the minimum size
    // when that layout came before the desktop's answer.)
    if (asked_sizes_.waiting()) resize(applied_width_, applied_height_);
  } else if (event->width != applied_width_ || event->height != applied_height_) {
    applied_width_ = event->width;
    applied_height_ = event->height;
    context_.sink->on_resized(event->width, event->height);
  }
  return result;
}

bool MainWindow::on_window_state_event(GdkEventWindowState* event) {
  const bool result = Gtk::Window::on_window_state_event(event);
  if (context_.sink) {
    // Only the desktop's own maximise shows in its state; the program's
    // maximise (to the work area) stays as the model has it.
    const bool max_changed = (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    context_.sink->on_window_state(
        max_changed ? (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0
                    : model_.maximized,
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
    leave_full_screen_();
    return true;
  }
  // The media keys act whatever has the focus, as the desktop's own bridge
  // does when it runs (it takes them before any window sees them).
  std::optional<Key> media;
  switch (event->keyval) {
    case GDK_KEY_AudioPlay: media = Key::MediaPlay; break;
    case GDK_KEY_AudioPause: media = Key::MediaPause; break;
    case GDK_KEY_AudioStop: media = Key::MediaStop; break;
    case GDK_KEY_AudioNext: media = Key::MediaNext; break;
    case GDK_KEY_AudioPrev: media = Key::MediaPrevious; break;
    default: break;
  }
  if (media && context_.sink && context_.sink->on_key(*media)) return true;
  // A page with the keyboard focus has its keys to itself (typing, caret,
  // scrolling); the window's keys act when no page has the focus, before the
  // control that has it.
  if (page_has_focus()) return Gtk::Window::on_key_press_event(event);
  std::optional<Key> key;
  switch (event->keyval) {
    case GDK_KEY_space: key = Key::Space; break;
    case GDK_KEY_Left: key = Key::Left; break;
    case GDK_KEY_Up: key = Key::Up; break;
    case GDK_KEY_Right: key = Key::Right; break;
    case GDK_KEY_Down: key = Key::Down; break;
    default: break;
  }
  if (key && context_.sink && context_.sink->on_key(*key)) return true;
  return Gtk::Window::on_key_press_event(event);
}

}  // namespace morvel
