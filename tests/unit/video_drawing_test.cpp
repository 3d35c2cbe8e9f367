/*
 * Checks how video_drawing_for picks between drawing frames in memory and drawing them with
 * OpenGL. Software renderers and a missing OpenGL context get memory, while real and virtualised
 * graphics cards and an empty renderer name get OpenGL. A forced choice of exactly "gl" or
 * "memory" overrides the renderer.
 */
#include <gtest/gtest.h>

#include "media/video_drawing.h"

namespace morvel {
namespace {

TEST(VideoDrawing, SoftwareRenderersDrawInMemoryAndGraphicsCardsWithOpenGl) {
  struct Case { const char* renderer; VideoDrawing expected; };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", VideoDrawing::Memory},
      {"softpipe", VideoDrawing::Memory},
      {"Software Rasterizer", VideoDrawing::Memory},
      {"SWR (LLVM 11.0.1, 256 bits)", VideoDrawing::Memory},
      {"D3D12 (Microsoft Basic Render Driver)", VideoDrawing::Memory},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", VideoDrawing::OpenGl},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", VideoDrawing::OpenGl},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", VideoDrawing::OpenGl},
      {"virgl (Intel(R) UHD Graphics 620 (KBL GT2))", VideoDrawing::OpenGl},
      {"", VideoDrawing::OpenGl},
  };
  for (const Case& c : cases) {
    // Streaming the renderer name into the failure message shows which case broke.
    EXPECT_EQ(video_drawing_for(std::string_view(c.renderer)), c.expected) << c.renderer;
  }
  // No OpenGL at all: the pictures still show.
  EXPECT_EQ(video_drawing_for(std::nullopt), VideoDrawing::Memory);
}

TEST(VideoDrawing, AForcedChoiceWinsAndAnUnknownOneIsIgnored) {
  EXPECT_EQ(video_drawing_for(std::string_view("llvmpipe"), "gl"), VideoDrawing::OpenGl);
  EXPECT_EQ(video_drawing_for(std::nullopt, "gl"), VideoDrawing::OpenGl);
  EXPECT_EQ(video_drawing_for(std::string_view("NVIDIA GeForce"), "memory"), VideoDrawing::Memory);
  // An unknown forced choice is dropped, so the renderer name decides again.
  EXPECT_EQ(video_drawing_for(std::string_view("NVIDIA GeForce"), "fast"), VideoDrawing::OpenGl);
  // The forced choice is matched case-sensitively: "GL" is unknown here, which leaves llvmpipe on
  // memory.
  EXPECT_EQ(video_drawing_for(std::string_view("llvmpipe"), "GL"), VideoDrawing::Memory);
}

}  // namespace
}  // namespace morvel
