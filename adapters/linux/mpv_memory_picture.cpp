/*
 * Keeps the engine's software-rendered picture in one 64-byte-aligned buffer that a cairo RGB24
 * surface wraps. render() replaces the buffer only when the size changes, then lets the engine
 * draw into it. paint() copies the last picture onto the widget.
 */
#include "adapters/linux/mpv_memory_picture.h"

#include <mpv/render.h>

#include <cstdlib>
#include <cstring>

#include "adapters/linux/mpv_library.h"

namespace morvel {
namespace {

// The engine's fast paths want lines and the buffer on 64-byte boundaries.
constexpr long kAlignment = 64;

// cairo's RGB24 is a native-endian 32-bit word 0x00RRGGBB.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
char kFormat[] = "bgr0";
#else
char kFormat[] = "0rgb";
#endif

}  // namespace

void MpvMemoryPicture::FreeBytes::operator()(unsigned char* bytes) const { std::free(bytes); }

MpvMemoryPicture::~MpvMemoryPicture() {
  if (surface_) cairo_surface_destroy(surface_);
}

void MpvMemoryPicture::resize(int width, int height, int scale) {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  bytes_.reset();
  width_ = width;
  height_ = height;
  // Rounds each line up to a multiple of 64 bytes: a width of 100 needs 400 bytes and gets a
  // stride of 448.
  stride_ = (width * 4L + kAlignment - 1) / kAlignment * kAlignment;
  // aligned_alloc wants the size to be a multiple of the alignment, which a multiple of the stride
  // always is.
  auto* bytes = static_cast<unsigned char*>(std::aligned_alloc(kAlignment, stride_ * height));
  // With no buffer, surface_ stays null: has_size() is false and the next render tries again.
  if (!bytes) return;
  // Black until the engine draws: it leaves the memory as it is while it has
  // no picture to show.
  std::memset(bytes, 0, stride_ * height);
  bytes_.reset(bytes);
  surface_ = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_RGB24, width, height,
                                                 static_cast<int>(stride_));
  cairo_surface_set_device_scale(surface_, scale, scale);
}

void MpvMemoryPicture::render(const MpvApi& api, mpv_render_context* render, int width,
                              int height, int scale) {
  if (width < 1 || height < 1) return;
  if (!has_size(width, height)) resize(width, height, scale);
  if (!surface_) return;
  // The scale can change while the size does not, so it is set on every render.
  cairo_surface_set_device_scale(surface_, scale, scale);
  // Cairo must write out its pending work before the engine writes the memory.
  cairo_surface_flush(surface_);
  int size[2] = {width, height};
  size_t stride = static_cast<size_t>(stride_);
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_SW_SIZE, size},
      {MPV_RENDER_PARAM_SW_FORMAT, kFormat},
      {MPV_RENDER_PARAM_SW_STRIDE, &stride},
      {MPV_RENDER_PARAM_SW_POINTER, bytes_.get()},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  api.render_context_render(render, params);
  // Tells cairo the memory changed behind its back.
  cairo_surface_mark_dirty(surface_);
}

void MpvMemoryPicture::paint(cairo_t* cr) const {
  if (!surface_) return;
  cairo_save(cr);
  // SOURCE replaces what is under the picture instead of blending with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace morvel
