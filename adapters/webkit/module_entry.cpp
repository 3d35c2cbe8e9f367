// What the browsers' module offers the program (adapters/linux/browser_module.h).
#include "adapters/linux/browser_module.h"
#include "adapters/webkit/webkit_pane_factory.h"

// Exported with C linkage and default visibility so that it can be looked up in the module by this
// name.
extern "C" __attribute__((visibility("default"))) morvel::BrowserFactory* morvel_browser_factory(
    morvel::ShellLauncher& shell) {
  // Breaks the build if this signature stops matching BrowserFactoryEntry.
  static_assert(std::is_same_v<decltype(&morvel_browser_factory), morvel::BrowserFactoryEntry>);
  return new morvel::WebKitPaneFactory(shell);
}
