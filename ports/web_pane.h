#pragma once
#include <array>
#include <functional>
#include <string>

namespace morvel {

// One embedded web pane. Navigations the program asks for pass through the
// pane's own before_navigate handler first, exactly like links clicked in a page.
class WebPane {
public:
  struct Events {
    // The raw link text as the page (or the program) wrote it; set cancel to stop it.
    std::function<void(const std::string& url, bool& cancel)> before_navigate;
    std::function<void()> download_begin;
    std::function<void()> download_complete;
    std::function<void(const std::string& url)> navigate_error;
    std::function<void(const std::string& url)> document_complete;
    std::function<void()> new_window;
    // A right click in the document; href is the link under the pointer ("" when
    // none). The browser's own menu never shows; the handler may show the program's.
    std::function<void(const std::string& href)> context_menu;
  };

  virtual ~WebPane() = default;

  virtual void set_events(Events events) = 0;
  virtual void load(const std::string& url) = 0;
  virtual void go_back() = 0;
  virtual void go_forward() = 0;
  virtual void reload() = 0;
  virtual std::string location() const = 0;     // the address shown now
  virtual void copy_selection() = 0;
  virtual void paste() = 0;
  virtual void set_silent(bool silent) = 0;
  virtual void write_document(const std::string& html) = 0;
  // The body's content size in pixels, delivered when known.
  virtual void body_scroll_size(std::function<void(int width, int height)> done) = 0;
  virtual void set_body_style(const std::string& property, const std::string& value) = 0;
};

// The main window's panes by PaneSlot (contracts/window_ids.h), from 1; null where
// a pane is not made.
using WebPanes = std::array<WebPane*, 12>;

}  // namespace morvel
