/*
 * Loads libmpv at most once per process, trying the versioned library name first; later calls
 * reuse the result, even a null one.
 */
#include "platform/linux/mpv_engine_library.h"

#include <dlfcn.h>

namespace morvel {

void* mpv_library_handle() {
  static void* handle = [] {
    void* h = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!h) h = dlopen("libmpv.so", RTLD_NOW | RTLD_LOCAL);
    return h;
  }();
  return handle;
}

bool MpvEngineLibrary::available() { return mpv_library_handle() != nullptr; }

}  // namespace morvel
