/*
 * Tests SoupFetcher against a local fixture server and a server that never answers. Each fetch
 * runs the main loop until its callback delivers text. The tests cover charset conversion,
 * failures, a size limit, a time-out that lets other loop events run, and callbacks dropped along
 * with their fetcher.
 */
#include "adapters/linux/soup_fetcher.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>

#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/loopback_ports.h"
#include "tests/integration/support/main_loop.h"

namespace morvel::testing {
namespace {

// Converts UTF-8 text to GB18030 bytes, so the server can send a body the fetcher must convert
// back to UTF-8.
std::string gb18030(const std::string& utf8) {
  gsize size = 0;
  gchar* bytes = g_convert(utf8.data(), static_cast<gssize>(utf8.size()), "GB18030", "UTF-8",
                           nullptr, &size, nullptr);
  std::string out(bytes, size);
  g_free(bytes);
  return out;
}

// The reply to one fetch, running the main loop until it comes.
std::optional<std::string> fetch_now(Fetcher& fetcher, const std::string& url) {
  std::optional<std::string> reply;
  // The callback fills the optional, and an empty optional comes back only if run_until stops
  // waiting first.
  fetcher.fetch(url, [&](const std::string& text) { reply = text; });
  run_until([&] { return reply.has_value(); });
  return reply;
}

TEST(SoupFetcher, ReturnsTheBodyAsUtf8OrNothingForAFailure) {
  FixtureServer server;
  server.reply("h.asp?id=12&v=0&v1=3", gb18030("第3集$qvod://x/a.mp4$qvod"),
               "text/plain; charset=gb2312");
  server.reply("lib/gun.txt", "滚动||公告", "text/plain");
  server.reply("lib/busy.txt", "稍后再试", "text/plain", 503);
  // The 5 MiB body (5,242,880 bytes) must yield nothing, while the 3 MiB one (3,145,728 bytes)
  // comes back whole, so any size limit lies between them.
  server.reply("lib/huge.txt", std::string(5 << 20, 'x'), "text/plain");
  server.reply("lib/large.txt", std::string(3 << 20, 'y'), "text/plain");
  const std::string refused = "http://127.0.0.1:" + std::to_string(refused_port()) + "/h.asp";
  const struct {
    std::string url;
    std::string text;
  } cases[] = {
      {server.base_url() + "h.asp?id=12&v=0&v1=3", "第3集$qvod://x/a.mp4$qvod"},  // GB18030
      {server.base_url() + "lib/gun.txt", "滚动||公告"},                        // UTF-8
      {server.base_url() + "lib/none.txt", ""},                                 // 404
      {server.base_url() + "lib/busy.txt", ""},                                 // 503 with a body
      {server.base_url() + "lib/huge.txt", ""},                  // no text of the server's
      {server.base_url() + "lib/large.txt", std::string(3 << 20, 'y')},
      {refused, ""},
  };
  SoupFetcher fetcher;
  for (const auto& c : cases) {
    EXPECT_EQ(fetch_now(fetcher, c.url), c.text) << c.url;
    // After each reply, whether text or a failure, the fetcher must no longer report a fetch in
    // progress.
    EXPECT_FALSE(fetcher.busy());
  }
}

TEST(SoupFetcher, GivesUpOnASilentServerWhileTheWindowsEventsRun) {
  SilentServer silent;
  int ticks = 0;
  // A 20 ms timer counts its ticks, showing the loop kept dispatching while the fetch waited.
  const guint timer = g_timeout_add(
      20,
      [](gpointer count) -> gboolean {
        ++*static_cast<int*>(count);
        return G_SOURCE_CONTINUE;
      },
      &ticks);
  SoupFetcher fetcher(std::chrono::milliseconds(500));
  EXPECT_EQ(fetch_now(fetcher, silent.base_url() + "h.asp?id=1"), "");
  EXPECT_TRUE(silent.contacted());
  EXPECT_FALSE(fetcher.busy());
  EXPECT_GT(ticks, 1);   // the loop ran while the fetch waited
  g_source_remove(timer);
}

// Without a working time-out this waits for the test runner's limit.
TEST(SoupFetcher, DroppingTheFetcherDropsItsFetches) {
  SilentServer silent;
  bool answered = false;
  {
    // With an hour's time-out, only destroying the fetcher can end this fetch.
    SoupFetcher fetcher(std::chrono::hours(1));
    fetcher.fetch(silent.base_url() + "lib/tan.txt", [&](const std::string&) { answered = true; });
    run_until([&] { return silent.contacted(); });
  }
  // Runs the loop for another 200 ms, giving any late callback a chance to fire.
  run_until([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace morvel::testing
