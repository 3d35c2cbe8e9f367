/*
 * Turns controls of the window model into GTK widgets that paint themselves and report the mouse.
 * PaintedControl, a drawing area, paints a background, a skin face or picture and a caption from
 * the Control it points to. ContainerControl, a Gtk::Fixed with a window of its own, paints a
 * background and a strip face under its children. Both hand presses, releases, moves and wheel
 * turns to the sink under the control's name through send_to, and a press first takes the keyboard
 * from any page. Both hold the ViewContext by reference, so images and a sink set on the window
 * later reach every control, and the context must outlive them.
 */
#include "views/shell/painted_control.h"

#include <gdkmm/general.h>
#include <gtkmm/window.h>
#include <pangomm/layout.h>

#include "common/utf.h"
#include "views/shell/control_tree.h"

namespace morvel {
namespace {
// The view draws the captions the logic wrote.
struct DrawnText : TextReader {
  using TextReader::text_of;
};
}  // namespace

namespace {

// GTK delivers the single presses of a double click before its GDK_2BUTTON_PRESS, so the sink sees
// Press, then Press, then DoublePress.
MouseEvent::Type press_type(GdkEventType type) {
  return type == GDK_2BUTTON_PRESS ? MouseEvent::DoublePress : MouseEvent::Press;
}

// The order of the tests picks one button when several are held: with buttons 1 and 3 both down, a
// move reports 1, and with 2 and 3 it reports 3.
int held_button(guint state) {
  if (state & GDK_BUTTON1_MASK) return 1;
  if (state & GDK_BUTTON3_MASK) return 3;
  if (state & GDK_BUTTON2_MASK) return 2;
  return 0;
}

// A drawing area receives none of these events unless it asks for them, so the constructor adds
// this mask.
const auto kMouseEvents = Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK |
                              Gdk::POINTER_MOTION_MASK | Gdk::ENTER_NOTIFY_MASK |
                              Gdk::LEAVE_NOTIFY_MASK | Gdk::SCROLL_MASK;

// The notches a wheel event turns: 1 up, -1 down, 0 sideways.
int wheel_notches(const GdkEventScroll* e) {
  // Smooth and sideways scrolling give 0, and the callers then return false so the event goes on
  // to the parent widgets.
  if (e->direction == GDK_SCROLL_UP) return 1;
  if (e->direction == GDK_SCROLL_DOWN) return -1;
  return 0;
}

void send_to(const ViewContext& ctx, const std::string& name, MouseEvent::Type type, int button,
             double x, double y, double rx, double ry, unsigned time) {
  // With no sink wired yet, the event is dropped.
  if (!ctx.sink) return;
  MouseEvent e;
  e.type = type;
  e.button = button;
  // The control-relative position is truncated to whole pixels, while the screen position stays
  // fractional.
  e.x = static_cast<int>(x);
  e.y = static_cast<int>(y);
  e.root_x = rx;
  e.root_y = ry;
  e.time = time;
  ctx.sink->on_mouse(name, e);
}

// A press on the window's own controls takes the keyboard from a page that
// had it, so that the window's keys act again.
void take_keys_from_pages(Gtk::Widget& control) {
  // Clearing the toplevel's focus widget leaves no page holding the keyboard, so the window's own
  // key handler sees keys again.
  if (auto* window = dynamic_cast<Gtk::Window*>(control.get_toplevel())) window->unset_focus();
}

}  // namespace

// Measures with the same font and the same valid_utf8 pass as on_draw, so the width matches what
// the caption paints.
int caption_width(Gtk::Widget& widget, const std::string& caption) {
  auto layout = widget.create_pango_layout(valid_utf8(caption));
  layout->set_font_description(Pango::FontDescription(kLabelFont));
  int w = 0, h = 0;
  layout->get_pixel_size(w, h);
  return w;
}

void paint_face(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Gdk::Pixbuf>& image,
                const Face& face, int w, int h) {
  cr->save();
  if (face.stretch) {
    // The whole image is scaled to the control: an 80-pixel-wide strip on a 40-pixel control
    // scales x by 0.5.
    cr->scale(static_cast<double>(w) / image->get_width(),
              static_cast<double>(h) / image->get_height());
    Gdk::Cairo::set_source_pixbuf(cr, image, 0, 0);
  } else {
    cr->rectangle(0, 0, w, h);
    cr->clip();
    // The negative offset brings the cell at (face.x, face.y) to the control's origin: with face.x
    // = 20, image column 20 paints at x = 0, and the clip keeps neighbouring cells out.
    Gdk::Cairo::set_source_pixbuf(cr, image, -face.x, -face.y);
  }
  cr->paint();
  cr->restore();
}

void set_source_rgb(const Cairo::RefPtr<Cairo::Context>& cr, int rgb) {
  // Splits 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives 1.0, about 0.502 and 0.
  cr->set_source_rgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                     (rgb & 0xFF) / 255.0);
}

PaintedControl::PaintedControl(std::string name, int background, const Control* control,
                               const ViewContext& context, bool glyph)
    : name_(std::move(name)),
      background_(background),
      control_(control),
      context_(context),
      glyph_(glyph) {
  add_events(kMouseEvents);
}

void PaintedControl::on_realize() {
  Gtk::DrawingArea::on_realize();
  // Every move of the pointer reaches the control as it comes. Compressed,
  // the last move waited in the toolkit's queue for the next event: a thumb
  // held and moved once was not moved until the pointer moved again or let
  // go, and was drawn one move behind.
  if (auto window = get_window()) window->set_event_compression(false);
}

bool PaintedControl::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int w = get_allocated_width();
  const int h = get_allocated_height();
  // kSkinAccent asks for the skin's accent; without images it falls back to orange. Any other
  // negative background paints nothing, so what lies behind shows through.
  if (background_ == kSkinAccent) {
    set_source_rgb(cr, context_.images ? context_.images->accent_colour() : 0xFF8000);
    cr->paint();
  } else if (background_ >= 0) {
    set_source_rgb(cr, background_);
    cr->paint();
  }
  if (!control_) return true;
  const Face& face = control_->face;
  Glib::RefPtr<Gdk::Pixbuf> image;
  if (context_.images) {
    // A strip index wins; otherwise the picture is looked up by the control's picture name, or by
    // its own name when that is empty.
    image = face.strip >= 0 ? context_.images->strip(face.strip)
                            : context_.images->picture(control_->picture.empty() ? name_
                                                                                : control_->picture);
  }
  if (image && glyph_) {
    // The picture's shape in the text colour.
    Gdk::Cairo::set_source_pixbuf(cr, image, 0, 0);
    auto shape = cr->get_source();
    set_source_rgb(cr, control_->text_color);
    cr->mask(shape);
  } else if (image) {
    paint_face(cr, image, face, w, h);
  }
  const std::string& caption = DrawnText::text_of(control_->caption);
  if (!caption.empty()) {
    auto layout = create_pango_layout(valid_utf8(caption));
    Pango::FontDescription font(kLabelFont);
    layout->set_font_description(font);
    if (control_->underline) {
      Pango::AttrList attrs;
      auto u = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
      attrs.insert(u);
      layout->set_attributes(attrs);
    }
    int tw = 0, th = 0;
    layout->get_pixel_size(tw, th);
    set_source_rgb(cr, control_->text_color);
    // The caption sits at the left and is centred vertically: in a 20-pixel control a 12-pixel
    // line starts at y = 4.
    cr->move_to(0, (h - th) / 2.0);
    layout->show_in_cairo_context(cr);
  }
  // Returning true ends drawing for this widget.
  return true;
}

bool PaintedControl::on_button_press_event(GdkEventButton* e) {
  take_keys_from_pages(*this);
  send(press_type(e->type), static_cast<int>(e->button), e->x, e->y, e->x_root, e->y_root, e->time);
  // The press is consumed here and does not reach the parent containers.
  return true;
}

bool PaintedControl::on_button_release_event(GdkEventButton* e) {
  send(MouseEvent::Release, static_cast<int>(e->button), e->x, e->y, e->x_root, e->y_root,
       e->time);
  return true;
}

bool PaintedControl::on_motion_notify_event(GdkEventMotion* e) {
  send(MouseEvent::Move, held_button(e->state), e->x, e->y, e->x_root, e->y_root, e->time);
  return true;
}

bool PaintedControl::on_scroll_event(GdkEventScroll* e) {
  const int notches = wheel_notches(e);
  if (notches == 0) return false;
  send(MouseEvent::Wheel, notches, e->x, e->y, e->x_root, e->y_root, e->time);
  return true;
}

bool PaintedControl::on_enter_notify_event(GdkEventCrossing* e) {
  send(MouseEvent::Enter, 0, e->x, e->y, e->x_root, e->y_root, e->time);
  // Crossing events return false, so parents also see the pointer enter and leave.
  return false;
}

bool PaintedControl::on_leave_notify_event(GdkEventCrossing* e) {
  send(MouseEvent::Leave, 0, e->x, e->y, e->x_root, e->y_root, e->time);
  return false;
}

void PaintedControl::send(MouseEvent::Type type, int button, double x, double y, double rx,
                          double ry, unsigned time) {
  send_to(context_, name_, type, button, x, y, rx, ry, time);
}

ContainerControl::ContainerControl(std::string name, int background, const Control* control,
                                   const ViewContext& context)
    : name_(std::move(name)), background_(background), control_(control), context_(context) {
  // A Gtk::Fixed has no GdkWindow by default; giving it one lets it receive the events below and
  // clips its children to its area.
  set_has_window(true);
  // No crossing mask is added, so containers report no enter or leave.
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
             Gdk::SCROLL_MASK);
}

bool ContainerControl::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (background_ >= 0) {
    set_source_rgb(cr, background_);
    cr->paint();
  }
  // A container paints only a strip face, never a picture by name.
  if (control_ && control_->face.strip >= 0 && context_.images) {
    if (auto image = context_.images->strip(control_->face.strip)) {
      paint_face(cr, image, control_->face, get_allocated_width(), get_allocated_height());
    }
  }
  // Children are drawn last, over the background and face.
  return Gtk::Fixed::on_draw(cr);
}

bool ContainerControl::on_button_press_event(GdkEventButton* e) {
  take_keys_from_pages(*this);
  send_to(context_, name_, press_type(e->type), static_cast<int>(e->button), e->x, e->y,
          e->x_root, e->y_root, e->time);
  return true;
}

bool ContainerControl::on_button_release_event(GdkEventButton* e) {
  send_to(context_, name_, MouseEvent::Release, static_cast<int>(e->button), e->x, e->y,
          e->x_root, e->y_root, e->time);
  return true;
}

bool ContainerControl::on_scroll_event(GdkEventScroll* e) {
  const int notches = wheel_notches(e);
  if (notches == 0) return false;
  send_to(context_, name_, MouseEvent::Wheel, notches, e->x, e->y, e->x_root, e->y_root,
          e->time);
  return true;
}

bool ContainerControl::on_motion_notify_event(GdkEventMotion* e) {
  send_to(context_, name_, MouseEvent::Move, held_button(e->state), e->x, e->y, e->x_root,
          e->y_root, e->time);
  return true;
}

}  // namespace morvel
