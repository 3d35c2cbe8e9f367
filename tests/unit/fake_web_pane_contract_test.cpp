/*
 * Runs the shared WebPaneContract suite on a FakeWebPane wired to a FakeMainLoop; run_until
 * flushes the pane once and then tests the condition.
 */
#include "tests/contract/web_pane_contract.h"
#include "tests/fakes/fake_web_pane.h"

namespace morvel::testing {
namespace {

struct FakeWebPaneEnv {
  FakeWebPaneEnv() { fake.use_loop(loop); }
  FakeMainLoop loop;
  FakeWebPane fake;
  WebPane& pane() { return fake; }
  std::string page(const std::string& name) { return "http://srv.test/" + name; }
  bool run_until(const std::function<bool()>& done) {
    fake.flush();
    return done();
  }
  // Work that posts itself again whenever it runs.
  void keep_busy() {
    // The lambda posts busy again each time it runs, so the loop always has queued work while a
    // test waits.
    busy = [this] { loop.post(busy); };
    loop.post(busy);
  }
  std::function<void()> busy;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, WebPaneContract, FakeWebPaneEnv);

}  // namespace
}  // namespace morvel::testing
