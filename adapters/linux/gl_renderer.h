#pragma once
#include <optional>
#include <string>

namespace morvel {

// The GL_RENDERER string of the display's OpenGL, read from a context made
// on a window of its own (a context on the program's window would make GTK
// draw that window through OpenGL from then on). None when there is no
// OpenGL here. Reads it once; later calls return the first answer.
const std::optional<std::string>& gl_renderer_name();

}  // namespace morvel
