#pragma once
#include <gtkmm/drawingarea.h>
#include <gtkmm/glarea.h>

#include <functional>
#include <memory>
#include <sigc++/connection.h>

#include "adapters/linux/main_loop_relay.h"
#include "adapters/linux/mpv_memory_picture.h"
#include "media/video_drawing.h"

struct mpv_handle;
struct mpv_render_context;

namespace morvel {

struct MpvApi;

// The widget the engine draws its pictures into, through libmpv's render
// API: with OpenGL into a GL area, or (on a software GL renderer, or without
// OpenGL) with the engine's software renderer into memory that the widget
// paints. The engine's "new picture" call only schedules a redraw of the
// widget on the main loop.
class MpvVideoArea {
public:
  // The drawing is chosen from the display's GL renderer (see VideoDrawing).
  MpvVideoArea(const MpvApi& api, mpv_handle* mpv);
  ~MpvVideoArea();
  MpvVideoArea(const MpvVideoArea&) = delete;
  MpvVideoArea& operator=(const MpvVideoArea&) = delete;

  Gtk::Widget& widget();
  VideoDrawing drawing() const { return drawing_; }

  enum class Readiness { Ready, Later, Never };
  // Makes sure the engine finds its video output when a file opens. With
  // OpenGL the widget (and its window, shown or not) is realized for it.
  // Later: the widget is in no window yet; Never: files play without pictures.
  Readiness prepare();
  // Called each time the OpenGL render context has been made anew, when the
  // widget is realized. The memory render context lives as long as this
  // object and never calls it.
  void on_realized(std::function<void()> handler) { realized_handler_ = std::move(handler); }
  // Called after each new picture is on screen.
  void on_frame_drawn(std::function<void()> handler) { drawn_handler_ = std::move(handler); }
  // Pictures drawn that the engine had announced as new.
  long frames_drawn() const { return frames_drawn_; }
  // A file opens: its first picture is rendered even while the widget is
  // hidden (under the window's cover), off screen. The engine holds playback
  // until its first picture was rendered, and the cover waits for playback.
  void expect_first_picture() { first_picture_ = true; }

private:
  // OpenGL
  void on_realize();
  void create_gl_context();
  void on_unrealize();
  bool on_render(const Glib::RefPtr<Gdk::GLContext>& context);
  void render_gl_hidden();
  void render_into(int framebuffer, int width, int height);
  // Memory
  void create_memory_context();
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr);
  void render_memory(int width, int height);

  void on_engine_update();
  void count_drawn();
  void release();

  const MpvApi& api_;
  mpv_handle* mpv_;
  const VideoDrawing drawing_;
  std::unique_ptr<Gtk::GLArea> gl_area_;             // OpenGL only
  std::unique_ptr<Gtk::DrawingArea> memory_area_;    // memory only
  MpvMemoryPicture picture_;                         // memory only
  mpv_render_context* render_ = nullptr;
  MainLoopRelay update_relay_;
  std::function<void()> realized_handler_;
  std::function<void()> drawn_handler_;
  bool new_frame_ = false;
  bool first_picture_ = false;  // the open file's first picture is still to come
  long frames_drawn_ = 0;
  sigc::connection realize_, unrealize_, render_signal_, draw_signal_;
};

}  // namespace morvel
