#include "adapters/linux/mpv_engine_library.h"

#include <dlfcn.h>

#include <future>
#include <mutex>

namespace morvel {
namespace {

void* open_library() {
  void* h = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!h) h = dlopen("libmpv.so", RTLD_NOW | RTLD_LOCAL);
  return h;
}

std::once_flag started;
std::shared_future<void*> loading;

// The first caller decides whether the library loads on a thread of its own
// or, when nobody asked ahead, on the thread that first needs it.
void start_loading(std::launch how) {
  std::call_once(started, [how] { loading = std::async(how, open_library).share(); });
}

}  // namespace

void MpvEngineLibrary::preload() { start_loading(std::launch::async); }

void* mpv_library_handle() {
  start_loading(std::launch::deferred);
  static void* const handle = loading.get();
  return handle;
}

bool MpvEngineLibrary::available() { return mpv_library_handle() != nullptr; }

}  // namespace morvel
