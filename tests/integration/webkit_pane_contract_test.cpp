/*
 * Runs the shared WebPane contract suite against the WebKit pane. WebKitPaneEnv gives the suite a
 * real pane made by a WebKitPaneFactory, HTML pages served by a local FixtureServer, a 20-second
 * bound on waiting in the main loop, and keep_busy, an idle source that is ready on every turn of
 * the loop and is removed when the env is destroyed.
 */
#include <glib.h>

#include "adapters/webkit/webkit_pane_factory.h"
#include "tests/contract/web_pane_contract.h"
#include "tests/fakes/fake_platform.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"

namespace morvel::testing {
namespace {

struct WebKitPaneEnv {
  WebKitPaneEnv() { init_gtk(); }
  ~WebKitPaneEnv() {
    if (busy) g_source_remove(busy);
  }
  WebPane& pane() { return *real; }
  std::string page(const std::string& name) {
    server.reply(name, "<html><body>page</body></html>", "text/html");
    return server.base_url() + name;
  }
  bool run_until(const std::function<bool()>& done) {
    return morvel::testing::run_until(done, std::chrono::seconds(20));
  }
  // Work always ready at the priority of input events and of the player's
  // wake-ups.
  void keep_busy() {
    busy = g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; },
                           nullptr, nullptr);
  }

  guint busy = 0;
  FixtureServer server;
  FakeShellLauncher shell;
  // The comma expression calls init_gtk() before it yields shell. Members are built in declaration
  // order, before the constructor body runs, so this is what sets up GTK before the factory and
  // the pane exist.
  WebKitPaneFactory factory{(init_gtk(), shell)};
  std::unique_ptr<WebKitPane> real = factory.create();
};

INSTANTIATE_TYPED_TEST_SUITE_P(WebKit, WebPaneContract, WebKitPaneEnv);

}  // namespace
}  // namespace morvel::testing
