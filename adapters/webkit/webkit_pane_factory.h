#pragma once
#include <memory>
#include <vector>

#include "adapters/webkit/webkit_pane.h"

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
  // A view in place of one of `generation` whose web process never came up:
  // related to a new hidden view, so that it starts a web process of its own,
  // as do the panes made after it.
  WebKitWebView* view_again(unsigned generation);

  ShellLauncher& shell_;
  // The hidden view the panes are made from, and those it replaced (their
  // panes may still live on them).
  WebKitWebView* anchor_;
  std::vector<WebKitWebView*> old_anchors_;
  unsigned generation_ = 0;  // counts the anchors replaced
};

}  // namespace morvel
