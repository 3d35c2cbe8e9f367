#pragma once
#include <memory>

#include "platform/linux/webkit_pane.h"

namespace morvel {

// Makes the program's web panes. They are related views of one hidden view,
// so they share its settings and one web process (eleven panes in separate
// processes take twice the memory and load slower).
class WebKitPaneFactory {
public:
  // shell opens the web addresses of windows that pages ask for.
  explicit WebKitPaneFactory(ShellLauncher& shell);
  ~WebKitPaneFactory();
  WebKitPaneFactory(const WebKitPaneFactory&) = delete;
  WebKitPaneFactory& operator=(const WebKitPaneFactory&) = delete;

  std::unique_ptr<WebKitPane> create();

private:
  ShellLauncher& shell_;
  WebKitWebView* anchor_;
};

}  // namespace morvel
