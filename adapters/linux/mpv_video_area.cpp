#include "adapters/linux/mpv_video_area.h"

#include <gtk/gtk.h>
#include <mpv/render_gl.h>

#include <algorithm>

#include "adapters/linux/gl_proc_address.h"
#include "adapters/linux/gl_renderer.h"
#include "adapters/linux/mpv_library.h"

namespace morvel {
namespace {

// The one GL call made here, looked up like the engine's own.
constexpr unsigned kFramebufferBinding = 0x8CA6;  // GL_FRAMEBUFFER_BINDING
using GetIntegerv = void (*)(unsigned, int*);

int bound_framebuffer() {
  static const auto get = (GetIntegerv)gl_proc_address(nullptr, "glGetIntegerv");
  int framebuffer = 0;
  if (get) get(kFramebufferBinding, &framebuffer);
  return framebuffer;
}

VideoDrawing drawing_here() {
  const char* forced = g_getenv("MORVEL_VIDEO_DRAWING");
  const std::optional<std::string>& renderer = gl_renderer_name();
  const VideoDrawing drawing =
      video_drawing_for(renderer ? std::optional<std::string_view>(*renderer) : std::nullopt,
                        forced ? forced : "");
  // Shown with G_MESSAGES_DEBUG=morvel (the benchmarks say which drawing ran).
  g_log("morvel", G_LOG_LEVEL_DEBUG, "video area: GL renderer \"%s\", pictures drawn %s",
          renderer ? renderer->c_str() : "(none)",
          drawing == VideoDrawing::OpenGl ? "with OpenGL" : "in memory");
  return drawing;
}

}  // namespace

MpvVideoArea::MpvVideoArea(const MpvApi& api, mpv_handle* mpv)
    : api_(api), mpv_(mpv), drawing_(drawing_here()),
      update_relay_([this] { on_engine_update(); }) {
  if (drawing_ == VideoDrawing::OpenGl) {
    gl_area_ = std::make_unique<Gtk::GLArea>();
    gl_area_->set_has_alpha(false);
    gl_area_->set_auto_render(true);
    realize_ = gl_area_->signal_realize().connect(sigc::mem_fun(*this, &MpvVideoArea::on_realize));
    unrealize_ = gl_area_->signal_unrealize().connect(
        sigc::mem_fun(*this, &MpvVideoArea::on_unrealize), false);
    render_signal_ =
        gl_area_->signal_render().connect(sigc::mem_fun(*this, &MpvVideoArea::on_render), false);
  } else {
    memory_area_ = std::make_unique<Gtk::DrawingArea>();
    // No window of its own: drawn by its container in the same order, and
    // stacked among the other controls, as the GL area is.
    gtk_widget_set_has_window(GTK_WIDGET(memory_area_->gobj()), FALSE);
    draw_signal_ =
        memory_area_->signal_draw().connect(sigc::mem_fun(*this, &MpvVideoArea::on_draw), false);
    create_memory_context();
  }
  widget().set_hexpand(true);
  widget().set_vexpand(true);
}

MpvVideoArea::~MpvVideoArea() {
  // The widget may outlive this object's handlers while it is torn down.
  realize_.disconnect();
  unrealize_.disconnect();
  render_signal_.disconnect();
  draw_signal_.disconnect();
  if (render_) {
    if (gl_area_) gl_area_->make_current();
    release();
  }
  update_relay_.close();
}

Gtk::Widget& MpvVideoArea::widget() {
  if (gl_area_) return *gl_area_;
  return *memory_area_;
}

MpvVideoArea::Readiness MpvVideoArea::prepare() {
  if (render_) return Readiness::Ready;
  if (!gl_area_ || gl_area_->get_realized()) return Readiness::Never;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(gl_area_->gobj()));
  if (!gtk_widget_is_toplevel(top)) return Readiness::Later;
  // A window not shown yet is realized now (its X window made, not mapped):
  // a file named at start then opens while the window is still being built
  // and shown, instead of waiting for the map (200-300 ms after the start).
  gtk_widget_realize(top);
  gtk_widget_realize(GTK_WIDGET(gl_area_->gobj()));
  return render_ ? Readiness::Ready : Readiness::Never;
}

void MpvVideoArea::on_realize() {
  create_gl_context();
  if (realized_handler_) realized_handler_();
}

void MpvVideoArea::create_gl_context() {
  gl_area_->make_current();
  if (GError* error = gtk_gl_area_get_error(gl_area_->gobj())) {
    g_warning("video area: no OpenGL context: %s", error->message);
    return;
  }
  mpv_opengl_init_params gl{&gl_proc_address, nullptr};
  char api_type[] = MPV_RENDER_API_TYPE_OPENGL;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, api_type},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (api_.render_context_create(&render_, mpv_, params) < 0) {
    g_warning("video area: the engine cannot draw into OpenGL here");
    render_ = nullptr;
    return;
  }
  api_.render_context_set_update_callback(render_, &MainLoopRelay::post_from, &update_relay_);
}

void MpvVideoArea::create_memory_context() {
  char api_type[] = MPV_RENDER_API_TYPE_SW;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, api_type},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (api_.render_context_create(&render_, mpv_, params) < 0) {
    g_warning("video area: the engine cannot draw into memory here");
    render_ = nullptr;
    return;
  }
  api_.render_context_set_update_callback(render_, &MainLoopRelay::post_from, &update_relay_);
}

void MpvVideoArea::on_unrealize() {
  if (!render_) return;
  gl_area_->make_current();
  release();
}

void MpvVideoArea::release() {
  api_.render_context_set_update_callback(render_, nullptr, nullptr);
  api_.render_context_free(render_);
  render_ = nullptr;
}

void MpvVideoArea::on_engine_update() {
  if (!render_) return;
  // The update call must come from this thread, never from the engine's.
  if (!(api_.render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
  new_frame_ = true;
  Gtk::Widget& area = widget();
  if (first_picture_ && !area.get_is_drawable()) {
    // A hidden widget is never drawn, and the engine would wait up to 200 ms
    // for a render before it starts playback. The picture is rendered off
    // screen and drawn with the widget's first draw; it counts as drawn only
    // then.
    first_picture_ = false;
    const int width = std::max(area.get_allocated_width(), 1);
    const int height = std::max(area.get_allocated_height(), 1);
    if (gl_area_) {
      render_gl_hidden();
    } else {
      render_memory(width, height);
    }
  } else if (gl_area_) {
    gl_area_->queue_render();
  } else {
    // Only the video area is drawn again.
    memory_area_->queue_draw();
  }
}

void MpvVideoArea::count_drawn() {
  if (!new_frame_) return;
  new_frame_ = false;
  ++frames_drawn_;
  if (drawn_handler_) drawn_handler_();
}

// Into the widget's own framebuffer (its shaders compiled on the way).
void MpvVideoArea::render_gl_hidden() {
  gl_area_->make_current();
  if (gtk_gl_area_get_error(gl_area_->gobj())) return;
  gl_area_->attach_buffers();
  render_into(bound_framebuffer(), std::max(gl_area_->get_allocated_width(), 1),
              std::max(gl_area_->get_allocated_height(), 1));
}

void MpvVideoArea::render_into(int framebuffer, int width, int height) {
  mpv_opengl_fbo target{framebuffer, width, height, 0};
  int flip_y = 1;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &target},
      {MPV_RENDER_PARAM_FLIP_Y, &flip_y},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  api_.render_context_render(render_, params);
}

bool MpvVideoArea::on_render(const Glib::RefPtr<Gdk::GLContext>&) {
  if (!render_) return false;
  first_picture_ = false;
  const int scale = gl_area_->get_scale_factor();
  render_into(bound_framebuffer(), gl_area_->get_allocated_width() * scale,
              gl_area_->get_allocated_height() * scale);
  count_drawn();
  return true;
}

void MpvVideoArea::render_memory(int width, int height) {
  const int scale = memory_area_->get_scale_factor();
  picture_.render(api_, render_, width * scale, height * scale, scale);
}

bool MpvVideoArea::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (!render_) return false;
  first_picture_ = false;
  const int width = memory_area_->get_allocated_width();
  const int height = memory_area_->get_allocated_height();
  const int scale = memory_area_->get_scale_factor();
  // A draw without a new picture at the same size (a control over the video
  // redrawn, an expose) paints the last one again.
  if (new_frame_ || !picture_.has_size(width * scale, height * scale)) {
    render_memory(width, height);
  }
  picture_.paint(cr->cobj());
  count_drawn();
  return true;
}

}  // namespace morvel
