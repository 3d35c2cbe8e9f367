#pragma once
#include <memory>
#include <string>

#include "adapters/linux/browser_pane.h"

namespace morvel {

class ShellLauncher;

// The browsers' module, "libmorvel-web.so": beside the program (the build, or
// a copy of both in a folder of their own), else where an install puts it
// (lib/morvel under the program's prefix).
inline constexpr const char* kBrowserModuleName = "libmorvel-web.so";

// What the module offers, under this name, with C linkage: a factory whose
// panes open the web addresses of windows that pages ask for with `shell`.
inline constexpr const char* kBrowserFactorySymbol = "morvel_browser_factory";
using BrowserFactoryEntry = BrowserFactory* (*)(ShellLauncher& shell);

// Starts loading the module on a thread of its own; load_browser_factory
// then waits for it.
void preload_browser_module();

// The module's factory, or null (with the reason in `error`) when the module
// cannot be loaded.
std::unique_ptr<BrowserFactory> load_browser_factory(ShellLauncher& shell, std::string& error);

}  // namespace morvel
