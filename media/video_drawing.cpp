#include "media/video_drawing.h"

namespace morvel {

VideoDrawing video_drawing_for(std::optional<std::string_view> renderer,
                               std::string_view forced) {
  if (forced == "gl") return VideoDrawing::OpenGl;
  if (forced == "memory") return VideoDrawing::Memory;
  if (!renderer) return VideoDrawing::Memory;
  // The names the software renderers give themselves: Mesa's ("llvmpipe
  // (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SWR") and
  // the one Windows' Linux layer passes on ("D3D12 (Microsoft Basic Render
  // Driver)").
  for (std::string_view software :
       {"llvmpipe", "softpipe", "Software", "SWR", "Basic Render Driver"}) {
    if (renderer->find(software) != std::string_view::npos) return VideoDrawing::Memory;
  }
  return VideoDrawing::OpenGl;
}

}  // namespace morvel
