#pragma once
#include <gtkmm/glarea.h>

#include <functional>
#include <sigc++/connection.h>

#include "adapters/linux/main_loop_relay.h"

struct mpv_handle;
struct mpv_render_context;

namespace morvel {

struct MpvApi;

// The widget the engine draws its pictures into, through libmpv's OpenGL
// render API. The render context lives while the widget is realized; the
// engine's "new picture" call only schedules a redraw on the main loop.
class MpvVideoArea {
public:
  MpvVideoArea(const MpvApi& api, mpv_handle* mpv);
  ~MpvVideoArea();
  MpvVideoArea(const MpvVideoArea&) = delete;
  MpvVideoArea& operator=(const MpvVideoArea&) = delete;

  Gtk::Widget& widget() { return area_; }

  enum class Readiness { Ready, Later, Never };
  // Realizes the widget (and its window, shown or not), so that the engine
  // finds its video output when a file opens. Later: the widget is in no
  // window yet; Never: there is no OpenGL here, files play without pictures.
  Readiness prepare();
  // Called each time the widget has been realized, drawing or not.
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
  void on_realize();
  void create_render_context();
  void on_unrealize();
  bool on_render(const Glib::RefPtr<Gdk::GLContext>& context);
  void on_engine_update();
  void render_hidden();
  void render_into(int framebuffer, int width, int height);
  void release();

  const MpvApi& api_;
  mpv_handle* mpv_;
  Gtk::GLArea area_;
  mpv_render_context* render_ = nullptr;
  MainLoopRelay update_relay_;
  std::function<void()> realized_handler_;
  std::function<void()> drawn_handler_;
  bool new_frame_ = false;
  bool first_picture_ = false;  // the open file's first picture is still to come
  long frames_drawn_ = 0;
  sigc::connection realize_, unrealize_, render_signal_;
};

}  // namespace morvel
