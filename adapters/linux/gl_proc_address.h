#pragma once

namespace morvel {

// Looks up an OpenGL function for the context current on this thread: through
// EGL when the current context is an EGL one (Wayland), otherwise through GLX
// (GTK 3 on X11). Signature as libmpv's render API wants it.
void* gl_proc_address(void* unused, const char* name);

}  // namespace morvel
