#pragma once
#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adapters/linux/browser_pane.h"

typedef struct _GCancellable GCancellable;
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
namespace Gtk {
class Widget;
}

namespace morvel {

class ShellLauncher;

// A web pane on a WebKitWebView. Made by WebKitPaneFactory, which gives all
// panes of the program one web process.
//
// load returns at once: the address passes before_navigate
// from the main loop, in order with other navigations and document writes, so a
// handler that navigates is never re-entered. Links followed inside a page reach
// before_navigate as the page wrote them (see webkit_link_text). A page whose
// server answers with an HTTP error (404, 5xx), or does not answer within
// kAnswerSeconds, fails to load like an unreachable one: navigate_error, and
// the pane keeps what it showed. A browser whose web process never comes up
// (no load ever starts) is made again with a new view, and its page asked
// for again: it is never left loading. A page opening
// a window gets no window: new_window is raised and an http(s) target opens in
// the desktop's browser.
class WebKitPane : public BrowserPane, public sigc::trackable {
public:
  // A page whose server sends nothing for this long has failed to load.
  static constexpr unsigned kAnswerSeconds = 15;
  // A view that has started no load this long after it was given one has no
  // web process: it is made again, waiting twice as long each time (a loaded
  // machine may take seconds to start one).
  static constexpr unsigned kFirstStartSeconds = 4;

  // Makes the view a pane is made again with (see make_view_again).
  using ViewMaker = std::function<WebKitWebView*()>;

  // Takes over a fresh (floating) view; `again` makes the view that replaces
  // one whose web process never came up (none: the pane keeps waiting).
  WebKitPane(WebKitWebView* view, ShellLauncher& shell, ViewMaker again = {});
  ~WebKitPane() override;
  WebKitPane(const WebKitPane&) = delete;
  WebKitPane& operator=(const WebKitPane&) = delete;

  void set_events(Events events) override { events_ = std::move(events); }
  void load(const std::string& url) override;
  void go_back() override;
  void go_forward() override;
  void reload() override;
  std::string location() const override;
  void copy_selection() override;
  void paste() override;
  void set_silent(bool silent) override { silent_ = silent; }
  void write_document(const std::string& html) override;
  void body_scroll_size(std::function<void(int width, int height)> done) override;
  void set_body_style(const std::string& property, const std::string& value) override;

  Gtk::Widget& widget() override;
  WebKitWebView* view() const { return view_; }

private:
  struct Signals;
  friend struct Signals;
  struct Request {
    bool write = false;
    std::string text;  // the address, or the HTML to show
  };

  void post(Request request);
  void run_requests();
  void load_now(const std::string& address);
  void write(const std::string& html);
  void expect_own(const char* fallback);
  bool is_own(const std::string& address);
  void raise_new_window();
  // A load started: it fails unless its server answers in time.
  void wait_for_answer();
  void silent_server();
  // Hands the view its signals and puts it in the holder.
  void take_view(WebKitWebView* view);
  // A request went to WebKit: until a load starts, the view may have no web process.
  void sent(Request request);
  void wait_for_start();
  void make_view_again();

  // What the window places; holds the view, which may be made again. It has
  // a window of its own, as the view has: the window stacks its controls by
  // their windows, and a windowless holder left the view's window above the
  // side panel's header and tabs, which then never showed.
  GtkWidget* holder_;
  WebKitWebView* view_ = nullptr;
  ShellLauncher& shell_;
  ViewMaker again_;
  bool view_up_ = false;  // a load has started: the view has its web process
  unsigned start_seconds_ = kFirstStartSeconds;
  Request last_sent_;
  sigc::connection start_wait_;
  GCancellable* scripts_;  // cancelled when the pane goes, so late replies find nothing
  Events events_;
  bool silent_ = false;
  bool load_failed_ = false;
  bool requests_posted_ = false;
  sigc::connection answer_wait_;
  std::string loading_;  // the address of the load waiting for its answer
  std::deque<Request> requests_;
  // WebKit's form of the addresses this pane loads itself; their navigations
  // have passed before_navigate already.
  std::vector<std::string> own_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvel
