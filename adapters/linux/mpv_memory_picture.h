#pragma once
#include <cairo.h>

#include <memory>

struct mpv_render_context;

namespace morvel {

struct MpvApi;

// The engine's picture drawn by its software renderer into memory, at the
// video area's size, for painting with cairo. Kept between frames: a draw of
// the window that comes without a new picture (a control over the video, an
// expose) paints it again without asking the engine.
class MpvMemoryPicture {
public:
  MpvMemoryPicture() = default;
  ~MpvMemoryPicture();
  MpvMemoryPicture(const MpvMemoryPicture&) = delete;
  MpvMemoryPicture& operator=(const MpvMemoryPicture&) = delete;

  // Renders the engine's current picture at `width` x `height` device
  // pixels, shown at 1/`scale` of that in the widget's units.
  void render(const MpvApi& api, mpv_render_context* render, int width, int height, int scale);
  // Whether the last render was at this size.
  bool has_size(int width, int height) const {
    return surface_ && width == width_ && height == height_;
  }
  // Paints the last render at the widget's origin; nothing before the first.
  void paint(cairo_t* cr) const;

private:
  void resize(int width, int height, int scale);

  struct FreeBytes {
    void operator()(unsigned char* bytes) const;
  };
  std::unique_ptr<unsigned char, FreeBytes> bytes_;
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  long stride_ = 0;
};

}  // namespace morvel
