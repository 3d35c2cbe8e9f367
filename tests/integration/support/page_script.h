#pragma once
#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace morvel::testing {

// Runs a script in a pane's page and returns its result as text ("error: …"
// when it threw), iterating the main loop until it is done.
std::string run_script(WebKitWebView* view, const std::string& script);

}  // namespace morvel::testing
