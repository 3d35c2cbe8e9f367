/*
 * Runs the shared FetcherContract suite on FakeFetcher: FakeFetcherEnv gives the suite the fake as
 * a Fetcher, a URL with a stored reply, one with none, and one held unanswered, and it runs the
 * fake once before testing a condition.
 */
#include "tests/contract/fetcher_contract.h"
#include "tests/fakes/fake_fetcher.h"

namespace morvel::testing {
namespace {

struct FakeFetcherEnv {
  FakeFetcher fake;
  Fetcher& fetcher() { return fake; }
  std::string answering(const std::string& path, const std::string& text) {
    fake.replies["http://srv.test/" + path] = text;
    return "http://srv.test/" + path;
  }
  std::string failing() { return "http://srv.test/none.txt"; }
  std::string silent() {
    fake.held.insert("http://srv.test/silent");
    return "http://srv.test/silent";
  }
  bool run_until(const std::function<bool()>& done) {
    fake.run();
    return done();
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, FetcherContract, FakeFetcherEnv);

}  // namespace
}  // namespace morvel::testing
