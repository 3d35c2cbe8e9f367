#include "adapters/linux/mpv_video_area.h"

#include <gtk/gtk.h>
#include <mpv/render_gl.h>

#include <algorithm>

#include "adapters/linux/gl_proc_address.h"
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

}  // namespace

MpvVideoArea::MpvVideoArea(const MpvApi& api, mpv_handle* mpv)
    : api_(api), mpv_(mpv), update_relay_([this] { on_engine_update(); }) {
  area_.set_has_alpha(false);
  area_.set_auto_render(true);
  area_.set_hexpand(true);
  area_.set_vexpand(true);
  realize_ = area_.signal_realize().connect(sigc::mem_fun(*this, &MpvVideoArea::on_realize));
  unrealize_ = area_.signal_unrealize().connect(
      sigc::mem_fun(*this, &MpvVideoArea::on_unrealize), false);
  render_signal_ =
      area_.signal_render().connect(sigc::mem_fun(*this, &MpvVideoArea::on_render), false);
}

MpvVideoArea::~MpvVideoArea() {
  // The widget may outlive this object's handlers while it is torn down.
  realize_.disconnect();
  unrealize_.disconnect();
  render_signal_.disconnect();
  if (render_) {
    area_.make_current();
    release();
  }
  update_relay_.close();
}

MpvVideoArea::Readiness MpvVideoArea::prepare() {
  if (render_) return Readiness::Ready;
  if (area_.get_realized()) return Readiness::Never;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(area_.gobj()));
  if (!gtk_widget_is_toplevel(top)) return Readiness::Later;
  // A window not shown yet is realized now (its X window made, not mapped):
  // a file named at start then opens while the window is still being built
  // and shown, instead of waiting for the map (200-300 ms after the start).
  gtk_widget_realize(top);
  gtk_widget_realize(GTK_WIDGET(area_.gobj()));
  return render_ ? Readiness::Ready : Readiness::Never;
}

void MpvVideoArea::on_realize() {
  create_render_context();
  if (realized_handler_) realized_handler_();
}

void MpvVideoArea::create_render_context() {
  area_.make_current();
  if (GError* error = gtk_gl_area_get_error(area_.gobj())) {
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

void MpvVideoArea::on_unrealize() {
  if (!render_) return;
  area_.make_current();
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
  if (first_picture_ && !area_.get_is_drawable()) {
    render_hidden();
  } else {
    area_.queue_render();
  }
}

// A hidden widget is never drawn, and the engine would wait up to 200 ms for
// a render before it starts playback. The picture goes into the widget's own
// framebuffer (its shaders compiled on the way), and is drawn on screen with
// the widget's first draw; it counts as drawn only then.
void MpvVideoArea::render_hidden() {
  first_picture_ = false;
  area_.make_current();
  if (gtk_gl_area_get_error(area_.gobj())) return;
  area_.attach_buffers();
  render_into(bound_framebuffer(), std::max(area_.get_allocated_width(), 1),
              std::max(area_.get_allocated_height(), 1));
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
  const int scale = area_.get_scale_factor();
  render_into(bound_framebuffer(), area_.get_allocated_width() * scale,
              area_.get_allocated_height() * scale);
  if (new_frame_) {
    new_frame_ = false;
    ++frames_drawn_;
    if (drawn_handler_) drawn_handler_();
  }
  return true;
}

}  // namespace morvel
