#pragma once
#include <memory>

#include "platform/webkit/webkit_pane.h"

namespace morvel {

// Makes the program's web panes. They are related views of one hidden view,
// so they share its settings and one web process (eleven panes in separate
// processes take twice the memory and load slower).
class WebKitPaneFactory : public BrowserFactory {
public:
  // shell opens the web addresses of windows that pages ask for.
  explicit WebKitPaneFactory(ShellLauncher& shell);
  ~WebKitPaneFactory() override;
  WebKitPaneFactory(const WebKitPaneFactory&) = delete;
  WebKitPaneFactory& operator=(const WebKitPaneFactory&) = delete;

  std::unique_ptr<WebKitPane> create();
  std::unique_ptr<BrowserPane> create_pane() override { return create(); }

private:
  ShellLauncher& shell_;
  WebKitWebView* anchor_;
};

}  // namespace morvel
