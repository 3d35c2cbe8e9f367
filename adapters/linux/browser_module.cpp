/*
 * Loads the browser module at most once per process, from the program's folder or an install path
 * under it, and hands out the factory that its entry symbol returns. The load runs on a thread
 * started early by preload_browser_module or, if load_browser_factory comes first, on the caller's
 * own thread; both get one shared result.
 */
#include "adapters/linux/browser_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <system_error>

namespace morvel {
namespace {

struct Loaded {
  void* handle = nullptr;
  std::string error;
};

// Only these two folders, by full path: never the library search path, so
// no other file of that name is taken for it.
Loaded open_module() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path folder = ec ? fs::path() : exe.parent_path();
  const fs::path beside = folder / kBrowserModuleName;
  const fs::path installed = folder / MORVEL_MODULE_FROM_PROGRAM / kBrowserModuleName;
  const fs::path& chosen = fs::exists(beside, ec) ? beside : installed;
  if (void* h = dlopen(chosen.c_str(), RTLD_NOW | RTLD_LOCAL)) return {h, ""};
  const char* why = dlerror();
  return {nullptr, why ? why : chosen.string()};
}

std::once_flag started;
std::shared_future<Loaded> loading;

void start_loading(std::launch how) {
  // Only the first caller's policy counts: async starts open_module now, while deferred runs it
  // inside the first get().
  std::call_once(started, [how] { loading = std::async(how, open_module).share(); });
}

}  // namespace

void preload_browser_module() { start_loading(std::launch::async); }

std::unique_ptr<BrowserFactory> load_browser_factory(ShellLauncher& shell, std::string& error) {
  start_loading(std::launch::deferred);
  // Waits for the load; the handle is kept and never closed, so each later call looks up the
  // symbol in the same module.
  const Loaded& loaded = loading.get();
  if (!loaded.handle) {
    error = loaded.error;
    return nullptr;
  }
  auto entry = reinterpret_cast<BrowserFactoryEntry>(dlsym(loaded.handle, kBrowserFactorySymbol));
  if (!entry) {
    error = std::string(kBrowserModuleName) + ": no " + kBrowserFactorySymbol;
    return nullptr;
  }
  return std::unique_ptr<BrowserFactory>(entry(shell));
}

}  // namespace morvel
