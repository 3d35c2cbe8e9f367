/*
 * Runs the shared fetcher contract suite against SoupFetcher. The environment struct gives the
 * suite a fetcher and URLs that answer with given text, fail, or never answer, along with a
 * main-loop wait capped at ten seconds.
 */
#include "adapters/linux/soup_fetcher.h"
#include "tests/contract/fetcher_contract.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/loopback_ports.h"
#include "tests/integration/support/main_loop.h"

namespace morvel::testing {
namespace {

struct SoupFetcherEnv {
  FixtureServer server;
  SilentServer quiet;
  // A 20-second time-out, longer than the ten seconds run_until waits.
  SoupFetcher soup{std::chrono::seconds(20)};
  Fetcher& fetcher() { return soup; }
  std::string answering(const std::string& path, const std::string& text) {
    server.reply(path, text);
    return server.base_url() + path;
  }
  std::string failing() { return server.base_url() + "none.txt"; }
  std::string silent() { return quiet.base_url() + "h.asp?id=1"; }
  bool run_until(const std::function<bool()>& done) {
    return morvel::testing::run_until(done, std::chrono::seconds(10));
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Soup, FetcherContract, SoupFetcherEnv);

}  // namespace
}  // namespace morvel::testing
