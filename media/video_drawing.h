#pragma once
#include <optional>
#include <string_view>

namespace morvel {

// How the engine's pictures reach the window. Through OpenGL when the GL
// renderer is a graphics card; on a software renderer (Mesa's llvmpipe or
// softpipe, virtual machines, remote desktops) every GL frame makes GTK
// composite the whole window through that renderer, so the engine draws
// into memory instead and only the video area is painted.
enum class VideoDrawing { OpenGl, Memory };

// `renderer` is the GL_RENDERER string, none when there is no OpenGL at all.
// `forced` ("gl" or "memory", from MORVEL_VIDEO_DRAWING) overrides the choice
// for measurements and tests; anything else is ignored.
VideoDrawing video_drawing_for(std::optional<std::string_view> renderer,
                               std::string_view forced = {});

}  // namespace morvel
