#include "adapters/webkit/webkit_pane.h"

#include <glibmm/main.h>
#include <gtkmm/widget.h>
#include <webkit2/webkit2.h>

#include <algorithm>

#include "adapters/linux/run_soon.h"
#include "adapters/webkit/webkit_link_text.h"
#include "ports/shell_launcher.h"

namespace morvel {

namespace {

// Handlers are called on a copy: one may replace the events or drop the pane.
template <class... Args, class... Given>
void raise(const std::function<void(Args...)>& handler, Given&&... args) {
  if (!handler) return;
  const auto copy = handler;
  copy(std::forward<Given>(args)...);
}

bool is_web_address(const char* uri) {
  const char* scheme = g_uri_peek_scheme(uri);
  return scheme && (g_str_equal(scheme, "http") || g_str_equal(scheme, "https"));
}

int item_as_int(JSCValue* array, guint index) {
  JSCValue* item = jsc_value_object_get_property_at_index(array, index);
  const int n = jsc_value_to_int32(item);
  g_object_unref(item);
  return n;
}

constexpr const char* kScrollSizeScript =
    "(function (b) { return b ? [b.scrollWidth, b.scrollHeight] : [0, 0]; })(document.body)";
constexpr const char* kBodyStyleScript =
    "if (document.body) document.body.style[property] = value;";
// The link under a point of the page, as the page wrote it ("" when none).
constexpr const char* kLinkAtScript =
    "var e = document.elementFromPoint(x, y);"
    "while (e && !(e.tagName == 'A' && e.hasAttribute('href'))) e = e.parentElement;"
    "return e ? e.getAttribute('href') : '';";
constexpr std::size_t kOwnKept = 16;

}  // namespace

// The view's signals, connected with the pane as their data.
struct WebKitPane::Signals {
  static gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                WebKitPolicyDecisionType type, WebKitPane* self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return http_error(decision, self);
    // New windows take WebKit's way: they end in "create".
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A reload goes nowhere new.
    const auto how = webkit_navigation_action_get_navigation_type(action);
    if (!uri || how == WEBKIT_NAVIGATION_TYPE_RELOAD) return FALSE;
    if (self->is_own(uri)) return FALSE;
    bool cancel = false;
    raise(self->events_.before_navigate, webkit_link_text(uri), cancel);
    if (!cancel) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  // A page's HTTP error reply (404, 5xx) is a failed load, as a refused
  // connection is: the pane keeps what it showed and reports the address.
  static gboolean http_error(WebKitPolicyDecision* decision, WebKitPane* self) {
    auto* reply = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(reply)) return FALSE;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(reply);
    if (webkit_uri_response_get_status_code(response) < 400) return FALSE;
    const char* uri = webkit_uri_response_get_uri(response);
    self->load_failed_ = true;
    webkit_policy_decision_ignore(decision);
    raise(self->events_.navigate_error, std::string(uri ? uri : ""));
    return TRUE;
  }

  static void load_changed(WebKitWebView*, WebKitLoadEvent event, WebKitPane* self) {
    self->view_up_ = true;
    self->start_wait_.disconnect();
    if (event == WEBKIT_LOAD_STARTED) {
      self->load_failed_ = false;
      self->wait_for_answer();
      raise(self->events_.download_begin);
    } else if (event == WEBKIT_LOAD_COMMITTED) {
      self->answer_wait_.disconnect();
    } else if (event == WEBKIT_LOAD_FINISHED) {
      self->answer_wait_.disconnect();
      const std::weak_ptr<bool> alive = self->alive_;
      raise(self->events_.download_complete);
      if (alive.expired() || self->load_failed_) return;
      raise(self->events_.document_complete, self->location());
    }
  }

  static gboolean load_failed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error,
                              WebKitPane* self) {
    self->view_up_ = true;
    self->start_wait_.disconnect();
    self->load_failed_ = true;
    self->answer_wait_.disconnect();
    // Cancelled, ignored or replaced by the next navigation: no failure.
    const bool stopped =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    if (!stopped) raise(self->events_.navigate_error, std::string(uri ? uri : ""));
    return TRUE;  // no error page: the pane keeps what it showed
  }

  static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, WebKitPane* self) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only web addresses go to the desktop; a page's other links do nothing there.
    if (uri && is_web_address(uri)) self->shell_.open_uri(uri);
    // Raised from the main loop: the handler may close the pane, which WebKit
    // must not see in the middle of this signal.
    run_soon(sigc::mem_fun(*self, &WebKitPane::raise_new_window));
    return nullptr;
  }

  // A right press is taken before WebKit sees it: the program's menu shows
  // even over pages that refuse the browser's menu (oncontextmenu returning
  // false), and the page's own menu never shows.
  static gboolean button_press(GtkWidget*, GdkEventButton* event, WebKitPane* self) {
    if (event->button != 3 || event->type != GDK_BUTTON_PRESS) return FALSE;
    GVariantBuilder args;
    g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&args, "{sv}", "x", g_variant_new_double(event->x));
    g_variant_builder_add(&args, "{sv}", "y", g_variant_new_double(event->y));
    webkit_web_view_call_async_javascript_function(self->view_, kLinkAtScript, -1,
                                                   g_variant_builder_end(&args), nullptr, nullptr,
                                                   self->scripts_, &Signals::link_at_ready, self);
    return TRUE;
  }

  static void link_at_ready(GObject* view, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result,
                                                              &error);
    std::string href;
    if (error) {
      const bool pane_gone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
      g_error_free(error);
      if (pane_gone) return;
    } else {
      if (jsc_value_is_string(value)) {
        gchar* text = jsc_value_to_string(value);
        href = text;
        g_free(text);
      }
      g_object_unref(value);
    }
    // A page that could not answer (no document yet) still gets its menu.
    auto* self = static_cast<WebKitPane*>(data);
    raise(self->events_.context_menu, href);
  }

  static gboolean context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                               WebKitHitTestResult* hit, WebKitPane* self) {
    std::string href;
    const char* link =
        webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit)
                                                    : nullptr;
    if (link) href = webkit_link_text(link);
    raise(self->events_.context_menu, href);
    return TRUE;  // the browser's own menu never shows
  }

  // The panes share one web process: when it dies every pane would stay
  // blank, so each reloads its page, which starts a new one.
  static void process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                 WebKitPane*) {
    g_object_ref(view);  // kept until the reload, whatever happens to the pane
    run_soon([view] {
      if (webkit_web_view_get_uri(view)) webkit_web_view_reload(view);
      g_object_unref(view);
    });
  }

  static gboolean script_dialog(WebKitWebView*, WebKitScriptDialog*, WebKitPane* self) {
    return self->silent_;  // handled, so nothing shows: alert returns, confirm says no
  }

  static void scroll_size_ready(GObject* view, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::function<void(int, int)>> done(
        static_cast<std::function<void(int, int)>*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error) {
      const bool pane_gone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
      g_error_free(error);
      if (!pane_gone) (*done)(0, 0);
      return;
    }
    const int width = item_as_int(value, 0);
    const int height = item_as_int(value, 1);
    g_object_unref(value);
    (*done)(width, height);
  }
};

WebKitPane::WebKitPane(WebKitWebView* view, ShellLauncher& shell, ViewMaker again)
    : holder_(gtk_event_box_new()),
      shell_(shell),
      again_(std::move(again)),
      scripts_(g_cancellable_new()) {
  g_object_ref_sink(holder_);
  take_view(view);
}

void WebKitPane::take_view(WebKitWebView* view) {
  view_ = view;
  g_object_ref_sink(view_);
  // Files and links dropped on a pane go to the window, which plays them: a
  // pane without a drop target of its own passes the drop to its parents, and
  // never navigates to a dropped file.
  gtk_drag_dest_unset(GTK_WIDGET(view_));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(Signals::decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(Signals::load_changed), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(Signals::load_failed), this);
  g_signal_connect(view_, "create", G_CALLBACK(Signals::create), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(Signals::button_press), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(Signals::context_menu), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(Signals::script_dialog), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(Signals::process_terminated),
                   this);
  gtk_container_add(GTK_CONTAINER(holder_), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
}

WebKitPane::~WebKitPane() {
  answer_wait_.disconnect();
  start_wait_.disconnect();
  g_signal_handlers_disconnect_by_data(view_, this);
  g_cancellable_cancel(scripts_);
  g_object_unref(scripts_);
  gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
  gtk_widget_destroy(holder_);
  g_object_unref(holder_);
}

void WebKitPane::load(const std::string& url) { post(Request{false, url}); }

void WebKitPane::write_document(const std::string& html) { post(Request{true, html}); }

void WebKitPane::go_back() { webkit_web_view_go_back(view_); }

void WebKitPane::go_forward() { webkit_web_view_go_forward(view_); }

void WebKitPane::reload() { webkit_web_view_reload(view_); }

std::string WebKitPane::location() const {
  const char* uri = webkit_web_view_get_uri(view_);
  return uri ? uri : "";
}

void WebKitPane::copy_selection() {
  webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_COPY);
}

void WebKitPane::paste() {
  webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_PASTE);
}

void WebKitPane::body_scroll_size(std::function<void(int width, int height)> done) {
  auto* pending = new std::function<void(int, int)>(std::move(done));
  webkit_web_view_evaluate_javascript(view_, kScrollSizeScript, -1, nullptr, nullptr, scripts_,
                                      &Signals::scroll_size_ready, pending);
}

void WebKitPane::set_body_style(const std::string& property, const std::string& value) {
  // Script arguments must be UTF-8.
  if (!g_utf8_validate(property.c_str(), -1, nullptr) ||
      !g_utf8_validate(value.c_str(), -1, nullptr)) {
    return;
  }
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "property", g_variant_new_string(property.c_str()));
  g_variant_builder_add(&args, "{sv}", "value", g_variant_new_string(value.c_str()));
  webkit_web_view_call_async_javascript_function(view_, kBodyStyleScript, -1,
                                                 g_variant_builder_end(&args), nullptr, nullptr,
                                                 scripts_, nullptr, nullptr);
}

Gtk::Widget& WebKitPane::widget() { return *Glib::wrap(holder_); }

void WebKitPane::post(Request request) {
  requests_.push_back(std::move(request));
  if (requests_posted_) return;
  requests_posted_ = true;
  run_soon(sigc::mem_fun(*this, &WebKitPane::run_requests));
}

void WebKitPane::run_requests() {
  requests_posted_ = false;
  const std::weak_ptr<bool> alive = alive_;
  while (!requests_.empty()) {
    Request request = std::move(requests_.front());
    requests_.pop_front();
    if (request.write) {
      write(request.text);
      continue;
    }
    // The program's own text, before WebKit escapes it.
    bool cancel = false;
    raise(events_.before_navigate, request.text, cancel);
    if (alive.expired()) return;
    if (!cancel) load_now(request.text);
  }
}

void WebKitPane::load_now(const std::string& address) {
  std::string uri = address;
  if (!address.empty() && address.front() == '/') {
    if (gchar* file_uri = g_filename_to_uri(address.c_str(), nullptr, nullptr)) {
      uri = file_uri;
      g_free(file_uri);
    }
  }
  webkit_web_view_load_uri(view_, uri.c_str());
  expect_own(uri.c_str());
  sent(Request{false, address});
}

void WebKitPane::write(const std::string& html) {
  // The written page keeps the address shown, as a document written in place does.
  const char* shown = webkit_web_view_get_uri(view_);
  const std::string base = shown ? shown : "about:blank";
  webkit_web_view_load_html(view_, html.c_str(), base.c_str());
  expect_own(base.c_str());
  sent(Request{true, html});
}

void WebKitPane::expect_own(const char* fallback) {
  // WebKit reports a load it was just given as the address shown.
  const char* shown = webkit_web_view_get_uri(view_);
  own_.emplace_back(shown ? shown : fallback);
  if (own_.size() > kOwnKept) own_.erase(own_.begin());
}

bool WebKitPane::is_own(const std::string& address) {
  const auto it = std::find(own_.begin(), own_.end(), address);
  if (it == own_.end()) return false;
  own_.erase(it);
  return true;
}

void WebKitPane::raise_new_window() { raise(events_.new_window); }

void WebKitPane::wait_for_answer() {
  answer_wait_.disconnect();
  const char* uri = webkit_web_view_get_uri(view_);
  loading_ = uri ? uri : "";
  answer_wait_ = Glib::signal_timeout().connect_seconds(
      [this] {
        silent_server();
        return false;
      },
      kAnswerSeconds);
}

void WebKitPane::silent_server() {
  load_failed_ = true;
  const std::string address = loading_;
  // Stopped by us: WebKit reports it as cancelled, which is no failure of its own.
  webkit_web_view_stop_loading(view_);
  raise(events_.navigate_error, address);
}

void WebKitPane::sent(Request request) {
  if (view_up_ || !again_) return;
  last_sent_ = std::move(request);
  wait_for_start();
}

void WebKitPane::wait_for_start() {
  start_wait_.disconnect();
  start_wait_ = Glib::signal_timeout().connect_seconds(
      [this] {
        make_view_again();
        return false;
      },
      start_seconds_);
}

// Seen under load: the view was given its first page and no web process ever
// started for it (the network process did), so the pane showed nothing for
// good. The old view goes, with whatever WebKit still waits for; the new one
// gets the last page asked for, which has passed before_navigate already.
void WebKitPane::make_view_again() {
  WebKitWebView* again = again_();
  if (!again) return;
  g_warning("web pane: no web process came up in %u s; the browser is made again",
            start_seconds_);
  g_signal_handlers_disconnect_by_data(view_, this);
  gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
  own_.clear();
  take_view(again);
  start_seconds_ *= 2;
  const Request request = last_sent_;
  if (request.write) {
    write(request.text);
  } else {
    load_now(request.text);
  }
}

}  // namespace morvel
