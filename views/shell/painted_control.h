#pragma once
#include <gtkmm/drawingarea.h>
#include <gtkmm/fixed.h>

#include "parts/shell/control.h"
#include "views/shell/view_events.h"

namespace morvel {

// What every control of the view reaches: set once the window is wired.
struct ViewContext {
  const ViewImages* images = nullptr;
  ViewEventSink* sink = nullptr;
};

// A control drawn from the model: background, skin face or picture, caption.
class PaintedControl : public Gtk::DrawingArea {
public:
  PaintedControl(std::string name, int background, const Control* control,
                 const ViewContext& context, bool glyph = false);

protected:
  void on_realize() override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_scroll_event(GdkEventScroll* event) override;
  bool on_enter_notify_event(GdkEventCrossing* event) override;
  bool on_leave_notify_event(GdkEventCrossing* event) override;

private:
  void send(MouseEvent::Type type, int button, double x, double y, double rx, double ry,
            unsigned time);

  std::string name_;
  int background_;
  const Control* control_;
  const ViewContext& context_;
  bool glyph_;
};

// A container control: clips its children and paints its background.
class ContainerControl : public Gtk::Fixed {
public:
  ContainerControl(std::string name, int background, const Control* control,
                   const ViewContext& context);

protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_scroll_event(GdkEventScroll* event) override;

private:
  std::string name_;
  int background_;
  const Control* control_;
  const ViewContext& context_;
};

// Paints a control's face from its skin strip: one cell, or the whole strip
// stretched over the control.
void paint_face(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Gdk::Pixbuf>& image,
                const Face& face, int width, int height);

// The font of every caption the window paints.
inline constexpr const char* kLabelFont = "Sans 8";
// How wide a caption paints in that font, in pixels.
int caption_width(Gtk::Widget& widget, const std::string& caption);

void set_source_rgb(const Cairo::RefPtr<Cairo::Context>& cr, int rgb);

}  // namespace morvel
