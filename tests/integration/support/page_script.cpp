/*
 * Evaluates JavaScript in a WebKit view and waits for the result by spinning the main loop, which
 * makes the asynchronous call blocking.
 */
#include "tests/integration/support/page_script.h"

#include <webkit2/webkit2.h>

#include "tests/integration/support/main_loop.h"

namespace morvel::testing {

std::string run_script(WebKitWebView* view, const std::string& script) {
  struct Reply {
    bool done = false;
    std::string text;
  } reply;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* r = static_cast<Reply*>(data);
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          // jsc_value_to_string converts any result, so numbers and booleans come back as their
          // JavaScript text.
          gchar* text = jsc_value_to_string(value);
          r->text = text;
          g_free(text);
          g_object_unref(value);
        } else {
          r->text = std::string("error: ") + error->message;
          g_error_free(error);
        }
        r->done = true;
      },
      &reply);
  // Uses run_until's default limit of 30 seconds.
  run_until([&] { return reply.done; });
  return reply.text;
}

}  // namespace morvel::testing
