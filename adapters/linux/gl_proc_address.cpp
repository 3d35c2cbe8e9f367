/*
 * Resolves GL function names for the current context, asking EGL first and GLX second, with each
 * lookup function found once in libraries the process has already loaded.
 */
#include "adapters/linux/gl_proc_address.h"

#include <dlfcn.h>

namespace morvel {
namespace {

using GetProc = void* (*)(const char*);
using GetCurrent = void* (*)();

// GTK has already loaded the GL libraries it draws with; opening them again
// only finds them.
void* symbol(const char* library, const char* name) {
  // RTLD_NOLOAD gives a handle only for an already loaded library; dlclose drops just that extra
  // reference, so the symbol stays usable.
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* found = dlsym(handle, name);
  dlclose(handle);
  return found;
}

GetProc egl_lookup() {
  static const GetProc lookup = [] {
    auto current = (GetCurrent)symbol("libEGL.so.1", "eglGetCurrentContext");
    // Decided on the first call: EGL is used only when an EGL context is current at that moment;
    // otherwise the GLX path is taken.
    if (!current || !current()) return GetProc{};
    return (GetProc)symbol("libEGL.so.1", "eglGetProcAddress");
  }();
  return lookup;
}

GetProc glx_lookup() {
  static const GetProc lookup = [] {
    auto found = (GetProc)symbol("libGL.so.1", "glXGetProcAddressARB");
    if (!found) found = (GetProc)symbol("libGLX.so.0", "glXGetProcAddressARB");
    return found;
  }();
  return lookup;
}

}  // namespace

void* gl_proc_address(void*, const char* name) {
  if (GetProc egl = egl_lookup()) return egl(name);
  if (GetProc glx = glx_lookup()) return glx(name);
  return nullptr;
}

}  // namespace morvel
