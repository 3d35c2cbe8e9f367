#pragma once
#include <memory>

#include "ports/web_pane.h"

namespace Gtk {
class Widget;
}

namespace morvel {

// A web pane with a browser that shows in a window. The browsers live in a
// module of their own that the program loads when it first needs one
// (browser_module.h): WebKit and the libraries it needs are about half of
// what the program links, and a start that only hands its item over, or the
// way to the window's first picture, should not wait for them.
class BrowserPane : public WebPane {
public:
  // For the window to place the pane.
  virtual Gtk::Widget& widget() = 0;
};

// Makes the program's browsers.
class BrowserFactory {
public:
  virtual ~BrowserFactory() = default;
  virtual std::unique_ptr<BrowserPane> create_pane() = 0;
};

}  // namespace morvel
